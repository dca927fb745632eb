// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A dialog kept between uses. It is made the first time it is asked for, as a direct child
// of its owner (the main window), and a close only hides it, so that it keeps its choices,
// rows and place for the rest of the run:
//
//     frmMerge& dialog = KeptDialog<frmMerge>(&c.window, c.session, c.host, c.platform, &c.window, help);

#include <QString>
#include <QWidget>

#include <utility>

namespace qfx::gui {

// The T that owner keeps (its direct child of that type), made with new T(args...) when it
// has none; args name owner as the parent, so that the next call finds it. Without an owner
// the dialog is nobody's to keep, and each call makes a new one.
template <class T, class... Args>
T& KeptDialog(QWidget* owner, Args&&... args)
{
    if (owner) {
        if (T* kept = owner->findChild<T*>(QString(), Qt::FindDirectChildrenOnly))
            return *kept;
    }
    T* made = new T(std::forward<Args>(args)...);
    // A dialog made with another parent would never be found again: one more each time.
    if (made->parentWidget() != owner)
        qFatal("kept dialog %s: not made as a child of its owner", T::staticMetaObject.className());
    return *made;
}

} // namespace qfx::gui
