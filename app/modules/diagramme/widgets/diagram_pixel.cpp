#include "widgets/diagram_pixel.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqml.h>

DiagramPixel::DiagramPixel(QObject *owner) : QObject(owner)
{
    // A shape's path is no item: its shape is.
    for (QObject *o = owner; o && !m_item; o = o->parent())
        m_item = qobject_cast<QQuickItem *>(o);
    if (m_item)
        connect(m_item, &QQuickItem::windowChanged, this, &DiagramPixel::update);
    resolve();
}

void DiagramPixel::setScale(qreal scale)
{
    if (m_hasScale && qFuzzyCompare(scale, m_scale))
        return;
    m_hasScale = true;
    m_scale = scale;
    emit scaleChanged();
    update();
}

qreal DiagramPixel::shownScale() const
{
    if (m_hasScale)
        return m_scale;
    return m_above ? m_above->shownScale() : 1.0;
}

void DiagramPixel::resolve()
{
    for (const QMetaObject::Connection &c : std::as_const(m_watched))
        disconnect(c);
    m_watched.clear();
    m_above = nullptr;
    // The item's own attached object is this one; the nearest above counts. Items created
    // by a view are placed after they are made, so every move on the way looks again.
    for (QQuickItem *i = m_item; i; i = i->parentItem()) {
        m_watched << connect(i, &QQuickItem::parentChanged, this, &DiagramPixel::resolve);
        if (i == m_item)
            continue;
        if (auto *above = qobject_cast<DiagramPixel *>(qmlAttachedPropertiesObject<DiagramPixel>(i, false))) {
            m_above = above;
            m_watched << connect(above, &DiagramPixel::sizeChanged, this, &DiagramPixel::update);
            break;
        }
    }
    update();
}

void DiagramPixel::update()
{
    const qreal ratio = m_item && m_item->window() ? m_item->window()->effectiveDevicePixelRatio()
                                                    : qGuiApp->devicePixelRatio();
    const qreal scale = shownScale();
    const qreal size = scale > 0 && ratio > 0 ? 1.0 / (scale * ratio) : 1.0;
    if (qFuzzyCompare(size, m_size))
        return;
    m_size = size;
    emit sizeChanged();
}
