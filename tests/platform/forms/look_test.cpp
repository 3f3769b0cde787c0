// The flat classic look: controls paint their colours and fonts, and show focus (only while their
// window has the keyboard) and disabled states; windowless labels and lines paint in their container.
#include <algorithm>

#include "forms_test_support.h"
#include "platform/draw/gdi.h"
#include "platform/forms/tooltip.h"
#include "platform/window/window_manager.h"

namespace formtest {
namespace {

// The screen's pixels over a window (or a rectangle of the screen).
std::vector<Pixel> Shot(const RECT& r) {
    // Pump first so pending paints reach the composed screen. The alpha byte is masked off so
    // shots compare by colour alone.
    Pump();
    const Surface& screen = ComposedScreen();
    std::vector<Pixel> out;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) out.push_back(screen.at(x, y) & 0x00FFFFFFu);
    return out;
}

// The window's screen rectangle is read from the composed screen, so the shot is what shows there,
// including anything overlapping the window.
std::vector<Pixel> Shot(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return Shot(r);
}

// The colour goes through OpaquePixel and the same mask as Shot, so a COLORREF matches a captured
// pixel of that colour.
bool Has(const std::vector<Pixel>& pixels, COLORREF color) {
    Pixel p = OpaquePixel(color) & 0x00FFFFFFu;
    return std::find(pixels.begin(), pixels.end(), p) != pixels.end();
}

// One control of each kind the look covers. The label and line are windowless, and the picture box
// serves as a neutral place to park the focus.
struct LookForm : Form {
    LookForm() : Form("frmLook") {}
    TextBox txtText{this, "txtText"};
    CommandButton cmdOk{this, "cmdOk"};
    CheckBox chOn{this, "chOn"};
    OptionButton optA{this, "optA"};
    ComboBox ddlKind{this, "ddlKind"};
    ListBox lstItems{this, "lstItems"};
    HScrollBar scrOpacity{this, "scrOpacity"};
    forms::Label lblClock{this, "lblClock"};
    forms::Line Line1{this, "Line1"};
    PictureBox pctColor{this, "pctColor"};
    void Design() override {
        BorderStyle = vbBSNone;
        BackColor = RGB(200, 208, 212);
        Move(0, 0, 9000, 7500);
        txtText.Move(150, 150, 2250, 315);
        txtText.Text = "text";
        cmdOk.Move(150, 600, 1200, 375);
        cmdOk.Caption = "&OK";
        chOn.Move(150, 1200, 1800, 255);
        chOn.Caption = "Check";
        optA.Move(150, 1650, 1800, 255);
        optA.Caption = "Option";
        ddlKind.Move(150, 2100, 2250, 315);
        ddlKind.AddItem("first");
        // Selecting the only item gives the combo box text to paint.
        ddlKind.ListIndex = 0;
        lstItems.Move(150, 2700, 2250, 900);
        lstItems.AddItem("one");
        lstItems.AddItem("two");
        scrOpacity.Move(150, 3900, 2250, 255);
        lblClock.Move(4500, 150, 3000, 600);
        lblClock.BackColor = RGB(0, 0, 0);
        lblClock.ForeColor = RGB(0, 255, 0);
        lblClock.FontSize = 14;
        lblClock.FontBold = true;
        lblClock.Caption = "12:34";
        Line1.X1 = 4500;
        Line1.Y1 = 1500;
        Line1.X2 = 7500;
        Line1.Y2 = 1500;
        Line1.BorderColor = RGB(255, 0, 0);
        pctColor.Move(4500, 2100, 750, 750);
        pctColor.BorderStyle = 0;
        pctColor.BackColor = RGB(12, 34, 56);
    }
};

class Look : public FormsTest {};

TEST_F(Look, FocusAndDisabledStatesShow) {
    LookForm f;
    f.Show();
    f.pctColor.SetFocus();  // away from every control under test
    // Only the windowed controls; the label and line have no window of their own to shoot.
    std::vector<WindowedControl*> controls{&f.txtText, &f.cmdOk, &f.chOn, &f.optA, &f.ddlKind, &f.lstItems, &f.scrOpacity};
    for (WindowedControl* c : controls) {
        SCOPED_TRACE(c->Name());
        auto plain = Shot(c->Window());
        ASSERT_TRUE(c->SetFocus());
        auto focused = Shot(c->Window());
        EXPECT_NE(plain, focused) << "focus shows";
        // Focus stays on the control within the form, yet the focus mark must drop while the
        // form's window lacks the keyboard.
        WindowManagerFocusElsewhere();
        EXPECT_EQ(Shot(c->Window()), plain) << "not while another program has the keyboard";
        WindowManagerFocus(f.hWnd);
        EXPECT_EQ(Shot(c->Window()), focused) << "and again once the keyboard is back";
        f.pctColor.SetFocus();
        EXPECT_EQ(Shot(c->Window()), plain) << "and goes again";
        // This is compared with the unfocused shot, since focus moved to the picture box just
        // before. Enabled is restored so the next control starts from the same form state.
        c->Enabled = false;
        EXPECT_NE(Shot(c->Window()), plain) << "disabled shows";
        c->Enabled = true;
    }
}

TEST_F(Look, ColoursAndFontsArePainted) {
    LookForm f;
    f.Show();
    // The rectangles below are screen pixels from the client origin. At 15 twips per pixel they
    // match the design: the label's 4500,150 twips start at 300,10, and the line at Y 1500 lies on
    // row 100.
    RECT client = ClientRectOnScreen(f.hWnd);
    auto clock = Shot(RECT{client.left + 300, client.top + 10, client.left + 500, client.top + 50});
    EXPECT_TRUE(Has(clock, RGB(0, 0, 0))) << "the label's back colour";
    EXPECT_TRUE(Has(clock, RGB(0, 255, 0))) << "its text in its fore colour";
    // Counting fore-colour pixels measures how much text was painted, the baseline for the 8-point
    // caption below.
    std::size_t green = std::count(clock.begin(), clock.end(), OpaquePixel(RGB(0, 255, 0)) & 0xFFFFFF);
    f.lblClock.FontSize = 8;
    auto smaller = Shot(RECT{client.left + 300, client.top + 10, client.left + 500, client.top + 50});
    EXPECT_LT(std::count(smaller.begin(), smaller.end(), OpaquePixel(RGB(0, 255, 0)) & 0xFFFFFF), green)
        << "a smaller font paints fewer pixels";
    // The line runs from 300 to 500 pixels. The row from 310 to 490 keeps 10 pixels inside each
    // end, so all 180 checked pixels must be pure red.
    EXPECT_EQ(Shot(RECT{client.left + 310, client.top + 100, client.left + 490, client.top + 101}),
              std::vector<Pixel>(180, OpaquePixel(RGB(255, 0, 0)) & 0xFFFFFF))
        << "the line";
    EXPECT_TRUE(Has(Shot(f.pctColor.hWnd), RGB(12, 34, 56)));
    // The square at 250..260 pixels lies clear of every control in the design, so only the form's
    // back colour can show there.
    EXPECT_TRUE(Has(Shot(RECT{client.left + 250, client.top + 250, client.left + 260, client.top + 260}), RGB(200, 208, 212)))
        << "the form's back colour";
    f.cmdOk.BackColor = RGB(0, 255, 0);
    EXPECT_TRUE(Has(Shot(f.cmdOk.hWnd), RGB(0, 255, 0))) << "a button's back colour";
    // Hiding the windowless label must make its container repaint that area with its own colour.
    f.lblClock.Visible = false;
    EXPECT_FALSE(Has(Shot(RECT{client.left + 300, client.top + 10, client.left + 500, client.top + 50}), RGB(0, 255, 0)))
        << "a hidden label leaves its container's colour";
}

TEST_F(Look, TooltipsShowWhenThePointerRests) {
    LookForm f;
    f.Show();
    f.cmdOk.ToolTipText = "Saves the modifications you made";
    POINT on = CentreOf(f.cmdOk.hWnd);
    // Right after the move the tip must not exist yet; it appears only once the pointer has rested
    // through RunFor(600).
    InjectMouseMove(on);
    Pump();
    EXPECT_FALSE(platform::forms::detail::ToolTipWindow());
    RunFor(600);
    HWND tip = platform::forms::detail::ToolTipWindow();
    ASSERT_TRUE(tip);
    EXPECT_TRUE(IsWindowVisible(tip));
    // Moving the pointer to the screen corner takes it off the button.
    SetCursorPos(0, 0);
    RunFor(200);
    EXPECT_FALSE(platform::forms::detail::ToolTipWindow()) << "it goes when the pointer leaves";
}

TEST_F(Look, RepaintingLeaksNoDrawingObjects) {
    LookForm f;
    f.Show();
    f.txtText.SetFocus();
    Pump();
    // Counts are taken after the form has painted with focus set, so only growth across the
    // repaint loop counts as a leak.
    std::size_t objects = LiveGdiObjectCount(), dcs = LiveDcCount();
    for (int i = 0; i < 5; ++i) {
        // A changing caption makes each pass paint new text.
        f.lblClock.Caption = "12:34:5" + std::to_string(i);
        f.Refresh();
        // The whole window is invalidated with erase on top of Refresh, so both repaint paths run
        // each pass.
        InvalidateRect(f.hWnd, nullptr, 1);
        Pump();
        (void)f.hDC;  // a DC handed out outside a paint goes back on the next loop pass
        Pump();
    }
    EXPECT_EQ(LiveGdiObjectCount(), objects);
    EXPECT_EQ(LiveDcCount(), dcs);
}

}  // namespace
}  // namespace formtest
