#pragma once

#include <QFont>

#include "platform/vcl/DialogText.h"

namespace vcl::qt {

// The lines of a dialog's text as Qt lays them out in `font`, `width` pixels wide.
class QtTextLines : public TTextLines {
public:
    QtTextLines(const QFont& font, int width);
    std::vector<Line> LayOut(std::u16string_view text, int limit) const override;
    int CharactersPerLine() const override;

private:
    QFont font_;
    int width_;
};

}  // namespace vcl::qt
