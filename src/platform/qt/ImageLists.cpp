// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/ImageLists.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

// Resource registration has to happen outside any namespace.
static void registerArt()
{
    Q_INIT_RESOURCE(art);
}

namespace qfx::gui {

void InitArtResources()
{
    // A static local is initialised once, so later calls skip the registration.
    static const bool done = [] {
        registerArt();
        return true;
    }();
    (void)done;
}

QPixmap RenderSvg(const QString& file, QSize size, qreal devicePixelRatio)
{
    QSvgRenderer renderer(file);
    // In device pixels: 16 × 16 at ratio 2 is drawn as 32 × 32, and the ratio set at the end makes
    // it count as 16 × 16 again.
    const QSize device = (QSizeF(size) * devicePixelRatio).toSize();
    QPixmap pm(device);
    pm.fill(Qt::transparent);
    // An invalid drawing gives a transparent pixmap, not a null one.
    if (!renderer.isValid())
        return pm;
    // A 100 × 50 drawing in 32 × 32 becomes 32 × 16, with 8 pixels free above and below.
    QSizeF drawn = QSizeF(renderer.defaultSize()).scaled(QSizeF(device), Qt::KeepAspectRatio);
    if (drawn.isEmpty())
        drawn = QSizeF(device);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF target((device.width() - drawn.width()) / 2.0, (device.height() - drawn.height()) / 2.0, drawn.width(),
                        drawn.height());
    renderer.render(&p, target);
    p.end();
    pm.setDevicePixelRatio(devicePixelRatio);
    return pm;
}

ImageList::ImageList(const QStringList& files, QSize size) : m_files(files), m_size(size)
{
    InitArtResources();
    // Only empty slots for now; each picture is rendered when first asked for.
    m_icons.resize(m_files.size());
    m_pixmaps.resize(m_files.size());
}

QStringList ImageList::numbered(const QString& pattern, int count)
{
    QStringList files;
    // Two digits, zero-filled: "a%1.svg" gives "a01.svg" for 1.
    for (int i = 1; i <= count; ++i)
        files << pattern.arg(i, 2, 10, QLatin1Char('0'));
    return files;
}

QPixmap ImageList::pixmap(int n) const
{
    // Numbers start at 1, the lists at 0.
    if (n < 1 || n > count())
        return QPixmap();
    QPixmap& pm = m_pixmaps[n - 1];
    // Null means not rendered yet; the result stays in the slot.
    if (pm.isNull()) {
        const qreal dpr = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
        pm = RenderSvg(m_files[n - 1], m_size, dpr);
    }
    return pm;
}

QIcon ImageList::icon(int n) const
{
    if (n < 1 || n > count())
        return QIcon();
    QIcon& ic = m_icons[n - 1];
    if (ic.isNull()) {
        // Two resolutions, so that QIcon can pick the sharper one on a dense screen.
        ic.addPixmap(RenderSvg(m_files[n - 1], m_size, 1.0));
        ic.addPixmap(RenderSvg(m_files[n - 1], m_size, 2.0));
    }
    return ic;
}

} // namespace qfx::gui
