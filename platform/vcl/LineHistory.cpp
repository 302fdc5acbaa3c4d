#include "platform/vcl/LineHistory.h"

#include <algorithm>
#include <cstdlib>

namespace vcl {

namespace {

int commonPrefix(const QString& a, const QString& b) {
    const auto end = a.cbegin() + std::min(a.size(), b.size());
    return static_cast<int>(std::mismatch(a.cbegin(), end, b.cbegin()).first - a.cbegin());
}

int commonSuffix(const QString& a, const QString& b, int most) {
    const auto end = a.crbegin() + most;
    return static_cast<int>(std::mismatch(a.crbegin(), end, b.crbegin()).first - a.crbegin());
}

}  // namespace

void LineHistory::record(const LineState& before, const LineState& after, Kind kind) {
    // Where a character repeats, the change could begin or end at either; it goes from where
    // the edit did: the selection is what it removes, and it inserts up to where the cursor
    // ends up. A selection replaced by the same characters is so still a change to undo, one
    // that gives the selection back, as in Qt's field.
    const int start = std::min(before.cursor, before.anchor);
    const int end = std::max(before.cursor, before.anchor);
    const int at = std::min({commonPrefix(before.text, after.text), start, after.cursor});
    const int beforeSize = static_cast<int>(before.text.size());
    const int afterSize = static_cast<int>(after.text.size());
    const int shorter = std::min(beforeSize, afterSize);
    const int tail =
        commonSuffix(before.text, after.text,
                     std::min({shorter - at, beforeSize - end, afterSize - after.cursor}));
    Change change{at,
                  before.text.mid(at, beforeSize - at - tail),
                  after.text.mid(at, afterSize - at - tail),
                  kind,
                  before.cursor,
                  before.anchor,
                  after.cursor};
    if (change.removed.isEmpty() && change.inserted.isEmpty()) {
        return;
    }
    changes_.resize(done_);
    if (!merge(change)) {
        changes_.push_back(std::move(change));
    }
    done_ = changes_.size();
}

bool LineHistory::merge(const Change& change) {
    if (changes_.empty()) {
        return false;
    }
    Change& last = changes_.back();
    const bool goesOn = last.kind != Kind::Other && change.kind != Kind::Other &&
                        change.cursorBefore == last.cursorAfter &&
                        change.anchorBefore == change.cursorBefore;
    if (!goesOn) {
        return false;
    }
    if (last.kind != change.kind) {
        // What is typed or deleted right where a selection was taken away is undone along
        // with it, as when typing over the selection.
        const int selected = std::abs(last.cursorBefore - last.anchorBefore);
        if (selected == 0 || last.removed.size() != selected || !last.inserted.isEmpty()) {
            return false;
        }
        last.kind = change.kind;
    }
    switch (change.kind) {
        case Kind::Typing:
            if (!change.removed.isEmpty() || change.at != last.at + last.inserted.size()) {
                return false;
            }
            last.inserted += change.inserted;
            break;
        case Kind::Backspace:
            if (!change.inserted.isEmpty() || !last.inserted.isEmpty() ||
                change.at + change.removed.size() != last.at) {
                return false;
            }
            last.at = change.at;
            last.removed.prepend(change.removed);
            break;
        case Kind::Delete:
            if (!change.inserted.isEmpty() || !last.inserted.isEmpty() || change.at != last.at) {
                return false;
            }
            last.removed += change.removed;
            break;
        case Kind::Other:
            return false;
    }
    last.cursorAfter = change.cursorAfter;
    return true;
}

bool LineHistory::undo(LineState& line) {
    if (!canUndo()) {
        return false;
    }
    const Change& change = changes_[--done_];
    line.text.replace(change.at, change.inserted.size(), change.removed);
    line.cursor = change.cursorBefore;
    line.anchor = change.anchorBefore;
    return true;
}

bool LineHistory::redo(LineState& line) {
    if (!canRedo()) {
        return false;
    }
    const Change& change = changes_[done_++];
    line.text.replace(change.at, change.removed.size(), change.inserted);
    line.cursor = line.anchor = change.cursorAfter;
    return true;
}

void LineHistory::clear() {
    changes_.clear();
    done_ = 0;
}

}  // namespace vcl
