#pragma once

#include <QString>
#include <vector>

namespace vcl {

// A single line of text with its cursor; `anchor` is the other end of the selection, equal
// to `cursor` when nothing is selected.
struct LineState {
    QString text;
    int cursor = 0;
    int anchor = 0;
};

// The undo history of a single-line field, grouped as Qt's own field groups it: characters
// typed one after another are undone at once, and so are backspaces and deletions in a row,
// along with a selection taken away just before them; anything else is undone on its own.
//
// Each change keeps only the characters it replaced, so undoing a million pasted characters
// takes one replacement, where Qt's field takes one command per character.
class LineHistory {
public:
    enum class Kind { Typing, Backspace, Delete, Other };

    // Records the change from `before` to `after`; a change that merely moves the cursor
    // records nothing.
    void record(const LineState& before, const LineState& after, Kind kind);
    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < changes_.size(); }
    // Takes `line` back to before the last group of changes, with the cursor and the
    // selection it had then; false when there is nothing to undo.
    bool undo(LineState& line);
    // Makes the next group undone again, with the cursor where the group left it.
    bool redo(LineState& line);
    void clear();

private:
    struct Change {
        int at = 0;
        QString removed;
        QString inserted;
        Kind kind = Kind::Other;
        int cursorBefore = 0;
        int anchorBefore = 0;
        int cursorAfter = 0;
    };
    // Adds `change` to the one before when it goes on from where that one left the cursor.
    bool merge(const Change& change);

    std::vector<Change> changes_;
    std::size_t done_ = 0;
};

}  // namespace vcl
