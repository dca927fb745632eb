// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/wheelguard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace qfx::gui {

namespace {

class WheelGuard : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Wheel) {
            const auto* w = qobject_cast<QWidget*>(watched);
            if (w && !w->hasFocus()) {
                event->ignore();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

WheelGuard& Guard()
{
    // One guard for the run, owned by the application.
    static WheelGuard* guard = new WheelGuard(QCoreApplication::instance());
    return *guard;
}

} // namespace

void KeepWheelOff(QWidget* control)
{
    if (!control)
        return;
    control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(&Guard());
}

} // namespace qfx::gui
