/*
 * Gathers the editor's document, highlight and selection into paint options and hands them to the
 * line cache, whose result becomes the layer's lines; without a class diagram model the layer is
 * emptied.
 */
#include "modules/diagramme/screens/class_relation_layer.h"

#include "modules/diagramme/screens/class_diagram_screen.h"
#include "modules/diagramme/services/class_relation_painter.h"

void ClassDiagramRelationLayer::refresh()
{
    const auto *screen = qobject_cast<ClassDiagramScreenModel *>(model());
    if (!screen) {
        setLines({});
        return;
    }
    const ClassDiagramEditor &editor = screen->editor();
    ClassRelationPaintOptions options;
    options.dark = dark();
    options.highlightIds = screen->highlightedRelations();
    options.highlightColor = screen->highlightColorOrDefault();
    options.decorationsOnly = m_decorationsOnly;
    if (!editor.viewOnly()) {
        options.selectedId = editor.selectedRelationId();
        // The rubber line belongs to the pass beneath the boxes alone, and needs a drag source, a
        // pointer position and a source class still in the document.
        if (!m_decorationsOnly && editor.dragSource() && editor.dragPoint()) {
            if (const UmlClass *c = editor.document().classById(editor.dragSource()->classId)) {
                options.rubberStart = classPort(*c, editor.dragSource()->side);
                options.rubberEnd = *editor.dragPoint();
            }
        }
    }
    setLines(m_cache.lines(editor.document(), options));
}
