// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

namespace qfx::gui {

// Makes the program's artwork (":/art/...") available; safe to call more than once.
void InitArtResources();

// Pictures drawn from SVG resources, numbered from 1 like the image lists they stand for.
class ImageList
{
public:
    ImageList() = default;
    // files: the resource paths in picture order; size: the size the pictures are drawn at.
    ImageList(const QStringList& files, QSize size);
    // Resource paths made from a pattern with one %1 for the two-digit number, 1 to count.
    static QStringList numbered(const QString& pattern, int count);

    int count() const { return static_cast<int>(m_files.size()); }
    QSize size() const { return m_size; }
    // Picture n (1-based); a null icon or pixmap outside 1 to count.
    QIcon icon(int n) const;
    QPixmap pixmap(int n) const;

private:
    QStringList m_files;
    QSize m_size;
    mutable QList<QIcon> m_icons;
    mutable QList<QPixmap> m_pixmaps;
};

// Draws an SVG resource into a pixmap of size, keeping its proportions and centred.
QPixmap RenderSvg(const QString& file, QSize size, qreal devicePixelRatio = 1.0);

} // namespace qfx::gui
