#include "dialogs/setup_layout.h"

#include "platform/saver_view.h"

namespace quill::dialogs {

using namespace platform;

namespace {

constexpr Font kTitleFont{"Times New Roman", 24, true};
constexpr Font kNoticeFont{"Times New Roman", 9.75, true};

// Wide enough for the panel to hold the monitors' frame at its right.
constexpr double kClientWidth = 6480;

// The left edge of an item of that width centred on the window: the title's
// box, its shadow and the copyright line stay centred however wide it is.
constexpr double CentredLeft(double width) { return (kClientWidth - width) / 2; }
constexpr Rect kTitleBox{CentredLeft(2985), 120, 2985, 975};

// The three grey boxes on the panel: a flat line, the caption in the window-text colour.
constexpr Control GreyFrame(std::string_view name, Rect rect, std::string_view text) {
  return Frame(name, rect, text).Back(kLightGrey).Flat();
}

// Like the check box: grey, flat, in the monitors' frame.
constexpr Control GreyOption(std::string_view name, Rect rect, std::string_view text) {
  return OptionButton(name, rect, text).In("fraMonitors").Back(kLightGrey).Flat();
}

// Rows in focus order, then the items that never take the focus; rectangles
// are left, top, width, height in twips, relative to the frame of those in one.
// Layers stack the windowless items: the shadows under their boxes, the panel on top.
constexpr Control kSetupControls[] = {
    PushButton("cmdOK", {2340, 3930, 1275, 405}, "&EXIT").Default(),
    PushButton("cmdCancel", {2340, 4440, 1275, 345}, "&Cancel").Cancel(),
    HScrollBar("ScrollSpeed", {120, 300, 1605, 255}, {1, 10, 1, 2}).In("fraSpeed"),
    CheckBox("chkPassword", {120, 180, 2175, 315}, "Password Protected")
        .In("fraPassword")
        .Back(kLightGrey)
        .Flat(),
    PushButton("cmdPassword", {2370, 180, 1695, 315}, "Set Password...")
        .In("fraPassword")
        .Disabled(),
    HScrollBar("ScrollNumFish", {120, 300, 1545, 270}, {0, kFishSlots - 1, 1, 2}).In("Frame1"),
    // On the panel left of "&EXIT", above "&About" and in line with it.
    CheckBox("chkClock", {750, 3960, 1560, 285}, "Show the &time").Back(kLightGrey).Flat(),
    PushButton("Command2", {750, 4680, 1275, 615}, "&About"),
    GreyOption("optEach", {120, 270, 1755, 255}, "&Separate tanks"),
    GreyOption("optSpan", {120, 570, 1755, 255}, "One &wide tank"),
    GreyOption("optPrimary", {120, 870, 1755, 255}, "&Primary only"),

    GreyFrame("Frame1", {1110, 2160, 1815, 855}, "Number of Fish"),
    Label("Label2", {60, 600, 405, 225}, "1")
        .In("Frame1")
        .Align(Alignment::Center)
        .Back(kLightGrey),
    Label("Label3", {1380, 600, 375, 225}, "6")
        .In("Frame1")
        .Align(Alignment::Center)
        .Back(kLightGrey),
    GreyFrame("fraSpeed", {2940, 2160, 1815, 855}, "Fish Swim Speed"),
    Label("Label6", {120, 600, 495, 195}, "Fast").In("fraSpeed").Back(kLightGrey),
    Label("Label5", {1350, 600, 435, 195}, "Slow")
        .In("fraSpeed")
        .Align(Alignment::Right)
        .Back(kLightGrey),
    GreyFrame("fraPassword", {870, 3030, 4155, 795}, "Password"),
    // Right of the buttons, between the top of "&EXIT" and the foot of "&About".
    GreyFrame("fraMonitors", {3735, 3930, 1995, 1365}, "Monitors"),

    Label("Label1", {CentredLeft(2565), 330, 2565, 615}, "Quillmere")
        .WithFont(kTitleFont)
        .Fore(kBlack)
        .Align(Alignment::Center)
        .Transparent()
        .Layer(3),
    Label("Label4", {CentredLeft(5595), 5790, 5595, 315}, "Copyright \u00a9 1996 Corvel Technology")
        .WithFont(kNoticeFont)
        .Fore(kYellow)
        .Align(Alignment::Center)
        .Transparent()
        .Layer(4),
    // Between the title and the panel; the form clears it when nothing is locked.
    Label("lblManaged", {CentredLeft(5595), 1530, 5595, 315},
          "Some settings are managed by your organisation.")
        .Fore(Rgb(255, 255, 255))
        .Align(Alignment::Center)
        .Transparent()
        .Layer(4),
    Shape("Shape2", kTitleBox).Back(kLightGrey).Fore(kYellow).Layer(2),
    Shape("Shape1", {kTitleBox.left + 150, 240, 3075, 1095}).Back(kBlack).NoOutline().Layer(1),
    // The panel and its shadow reach right to hold the monitors' frame.
    Shape("Shape3", {600, 2010, 5250, 3435}).Back(kLightGrey).Fore(kWindowText).Layer(5),
    Shape("Shape4", {810, 2190, 5340, 3465}).Back(kBlack).Layer(0),
};

}  // namespace

constexpr FormLayout kSetupLayout = Window("frmSetup", WindowFrame::FixedDialog, kClientWidth, 6150)
                                        .Back(kBlue)
                                        .Icon(Picture::Fish)
                                        .Controls(kSetupControls);

}  // namespace quill::dialogs
