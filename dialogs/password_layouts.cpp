#include "dialogs/password_layouts.h"

namespace quill::dialogs {

using namespace platform;

namespace {

// Rows in focus order; rectangles are left, top, width, height in twips.

constexpr Control kEnterPassControls[] = {
    PushButton("Exit", {3360, 120, 855, 375}, "&OK").Default(),
    Label("Label1", {120, 120, 2955, 195}, "Enter your screen saver password:")
        .AutoSize()
        .Transparent(),
    TextBox("txtPassword", {120, 480, 2895, 285}).PasswordChar('*'),
    PushButton("Command1", {3360, 600, 855, 375}, "&Cancel").Cancel(),
    Timer("Timer1", 30000).Disabled(),
};

constexpr Control kErrorControls[] = {
    Label("Label2", {720, 240, 3555, 495},
          "The password you entered is incorrect.  Please try typing your password again.")
        .WordWrap()
        .Transparent(),
    PushButton("cmdOK", {1680, 840, 855, 360}, "&OK").Default().Cancel(),
    Image("Image1", {120, 120, 480, 480}, Picture::Warning),
    Timer("Timer1", 30000).Disabled(),
};

// The three boxes of the change-password dialog: stars, at most 20 characters, a flat border.
constexpr Control PasswordBox(std::string_view name, Rect rect) {
  return TextBox(name, rect).PasswordChar('*').MaxLength(20).Flat();
}

constexpr Control kPasswordControls[] = {
    Label("lblOld", {105, 180, 1635, 195}, "Old Password:").Back(kLightGrey).Disabled(),
    Label("lblNew", {105, 540, 1695, 195}, "New Password").Fore(kBlack).Back(kLightGrey).Disabled(),
    Label("lblRetype", {120, 880, 1995, 195}, "Retype New Password:")
        .Fore(kBlack)
        .Back(kLightGrey)
        .Disabled(),
    PasswordBox("txtOld", {2160, 120, 1575, 315}),
    PasswordBox("txtNew", {2160, 480, 1575, 315}).Disabled(),
    PasswordBox("txtRetype", {2160, 840, 1575, 315}).Disabled(),
    PushButton("cmdOK", {120, 1320, 1335, 375}, "OK").Default(),
    PushButton("cmdCancel", {2400, 1320, 1335, 375}, "Cancel").Cancel(),
};

}  // namespace

// The prompt and the notice set their captions when they open.
constexpr FormLayout kEnterPassLayout = Window("frmEnterPass", WindowFrame::FixedSingle, 4335, 1095)
                                            .Back(kButtonFace)
                                            .Icon(Picture::Padlock)
                                            .Controls(kEnterPassControls);

constexpr FormLayout kErrorLayout = Window("frmError", WindowFrame::FixedDialog, 4110, 1395)
                                        .Back(kLightGrey)
                                        .Icon(Picture::Padlock)
                                        .KeyPreview()
                                        .Controls(kErrorControls);

constexpr FormLayout kPasswordLayout = Window("frmPassword", WindowFrame::FixedDialog, 3885, 1800)
                                           .Caption("Change Password")
                                           .Back(kLightGrey)
                                           .Icon(Picture::Padlock)
                                           .Controls(kPasswordControls);

}  // namespace quill::dialogs
