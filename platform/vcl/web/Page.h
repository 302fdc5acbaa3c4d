#pragma once

#include <string>
#include <string_view>
#include <vector>

// The page as the back end sees it: the few calls into page.js, which makes and changes
// the elements and carries their events back. Texts are UTF-8 unless said otherwise.
namespace vcl::web::page {

enum class Kind { Label = 0, Button = 1, Edit = 2 };

// Whether this runs in a page at all, rather than under Node.
bool HasDocument();

// Whether `family` is the font the page carries.
bool HasFontFamily(const std::string& family);
// The height of a line of `family` at `pixels`, rounded to a pixel.
int TextHeight(const std::string& family, int pixels);
// The width of `text` in `family` at `pixels`, narrowed to `percent` of its width.
int TextWidth(const std::string& family, int pixels, const std::string& text, int percent);

// The page's title, which its tab shows.
void SetTitle(const std::string& title);
// The form's region, named `caption`, `width` by `height`; its font `family`
// at `pixels`, narrowed to `percent` of its width (0: not narrowed); hidden until shown.
void CreateForm(const std::string& caption, int width, int height, const std::string& family,
                int pixels, int percent);
// An element of the form, placed at its bounds; its number is returned.
int Add(Kind kind, int left, int top, int width, int height, const std::string& text);
std::string Text(int element);
void SetText(int element, const std::string& text);
// What the field `element` holds: 0 any text, 1 a decimal number, 2 a whole number.
void SetInputMode(int element, int mode);
// A button or field disabled says so, and takes no input from the user or a script.
void SetEnabled(int element, bool enabled);
bool HasFocus(int element);
void Focus(int element);
// The label `label` names the field or button `control`.
void SetPrompt(int label, int control);
void SetTabOrder(const std::vector<int>& elements);
// Shows the form; the first of the tab order takes the focus.
void ShowForm();

// The decimal separator of the browser's first language, as Intl writes numbers in it.
std::string DecimalSeparator();
std::string LowerCase(const std::string& text);
// UTF-8 as the page reads it into a string of its own, in UTF-16.
std::u16string Utf16(const std::string& text);

// What a dialog's text is laid out in now: its lines' width in pixels, the viewport's
// height for the box, what the box takes beside its text, the height of a line and the
// average width of a character. `error` measures the error box.
struct DialogArea {
    int width;
    int available;
    int besides;
    int line;
    int averageWidth;
};
DialogArea MeasureDialogArea(bool error);
// How many UTF-16 units from the start of `text` fit `width` pixels in the dialog's font.
int Fitting(std::u16string_view text, int width);
// Opens a modal dialog captioned `title` showing `shown`, which a screen reader reads as
// `spoken`; `error` gives it the error icon and marks its texts English. It returns at
// once; once the dialog is closed, the page reports `box` closed (tetrolin_box_closed).
void ShowDialog(const std::string& title, const std::u16string& shown, const std::u16string& spoken,
                bool error, int box);

}  // namespace vcl::web::page
