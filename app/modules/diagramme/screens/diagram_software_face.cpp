#include "modules/diagramme/screens/diagram_software_face.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

DiagramSoftwareFace::DiagramSoftwareFace(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    connect(this, &DiagramSoftwareFace::lookChanged, this, &QQuickItem::update);
}

void DiagramSoftwareFace::setPainting(bool painting)
{
    if (m_painting == painting)
        return;
    m_painting = painting;
    update();
    Q_EMIT activeChanged();
}

void DiagramSoftwareFace::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemSceneChange && value.window) {
        const bool software = value.window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
        if (software != m_software) {
            m_software = software;
            Q_EMIT activeChanged();
        }
    }
    QQuickItem::itemChange(change, value);
}
