#pragma once
// How the preview window drives its page viewer: the keys typed in the page number box and the
// items of the zoom list. Plain functions over the viewer, so their rules are tested without a
// window or a modal loop.

#include <QString>
#include <QStringList>
#include <Qt>

namespace korva::report {
class PageViewer;
}

namespace korva::ui {

// The items of the zoom list, in their order.
QStringList previewZoomItems();

// The zoom list's item for a percentage (the first with it), -1 when the list has none.
int previewZoomIndex(int percent);

// Applies the zoom item with this text; false when the text is no item of the list.
bool applyPreviewZoom(korva::report::PageViewer& viewer, const QString& item);

// The page and scroll movement of a key typed in the page number box (Enter excepted: it goes to
// the typed page). False when the key moves nothing.
bool applyPreviewKey(korva::report::PageViewer& viewer, int key, Qt::KeyboardModifiers modifiers);

// The page the box's value asks for, written as an integer. Throws (with a message for the
// user) when the number does not fit a 32-bit integer.
int typedPageNumber(double value);

}  // namespace korva::ui
