#include "dialogs/about_layout.h"

namespace quill::dialogs {

using namespace platform;

namespace {

constexpr Font kFrameFont{"MS Sans Serif", 13.5, true};
constexpr Font kContactFont{"MS Sans Serif", 9.75, true};
constexpr Font kVersionFont{"MS Sans Serif", 12, true};

// The address is a placeholder: the street and town are made up, the
// domain is one reserved for examples.
constexpr Control kAboutControls[] = {
    // Neither default nor cancel: Esc leaves the dialog open, and as the only
    // control that takes the focus, it has it from the start.
    PushButton("cmdOk", {1740, 3180, 1155, 465}, "OK"),

    Frame("Frame1", {60, 120, 4485, 2535}, "How to reach us...")
        .WithFont(kFrameFont)
        .Back(kLightGrey)
        .Flat(),
    Label("Label1", {150, 420, 2205, 285}, "Corvel Technology").In("Frame1").Transparent(),
    Label("Label2", {150, 660, 3165, 285}, "100 Harbour Street").In("Frame1").Back(kLightGrey),
    Label("Label7", {150, 900, 2445, 285}, "Port Example, CA 90000").In("Frame1").Back(kLightGrey),
    Label("Label5", {180, 1740, 3375, 240}, "Internet: www.example.com")
        .In("Frame1")
        .WithFont(kContactFont)
        .AutoSize()
        .Transparent(),
    Label("Label6", {180, 2040, 2715, 240}, "E-mail: info@example.com")
        .In("Frame1")
        .WithFont(kContactFont)
        .AutoSize()
        .Transparent(),
    Label("Label9", {120, 2760, 4455, 315}, QUILL_ABOUT_VERSION)
        .WithFont(kVersionFont)
        .Align(Alignment::Center)
        .Transparent(),
};

}  // namespace

constexpr FormLayout kAboutLayout = Window("frmAbout", WindowFrame::FixedDialog, 4710, 3750)
                                        .Caption("About Corvel Technology")
                                        .Back(kLightGrey)
                                        .Controls(kAboutControls);

}  // namespace quill::dialogs
