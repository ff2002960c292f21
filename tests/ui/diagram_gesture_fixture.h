#pragma once

#include "diagram_screen_fixture.h"
#include "modules/diagramme/models/diagram_board_rules.h"

#include <iterator>

// The nine diagram editors as a user meets them, and the lookups their keyboard and mouse
// tests share.
namespace diagram_gestures {

// The editors as a user meets them: the page, its screen model, a palette button that adds an
// element (selected afterwards), the toolbar button that edits the selection, the field its
// dialog opens with, and whether Enter in that field confirms (a one-line field).
struct Editor {
    const char *screen;
    const char *model;
    const char *add;
    const char *edit;
    const char *field;
    bool enterConfirms;
};

inline const Editor kEditors[] = {
    {"ErDiagramScreen", "erDiagramModel", "paletteEntity", "editButton", "entityName", true},
    {"RelModelScreen", "relModelModel", "paletteTable", "editButton", "tableNameField", true},
    {"ClassDiagramScreen", "classDiagramModel", "paletteClass", "editButton", "className", true},
    {"SequenceDiagramScreen", "sequenceDiagramModel", "paletteObject", "renameButton", "diagramLabelField", true},
    {"UseCaseDiagramScreen", "useCaseDiagramModel", "paletteUseCase", "editButton", "diagramLabelField", true},
    {"StateDiagramScreen", "stateDiagramModel", "paletteState", "editButton", "stateName", true},
    {"ActivityDiagramScreen", "activityDiagramModel", "palette_action", "nodeNameButton", "diagramLabelField", true},
    {"PapDiagramScreen", "papDiagramModel", "palette_process", "nodeTextButton", "papNodeName", true},
    // Its field takes three lines: Enter breaks the line there.
    {"StruktogrammScreen", "struktogrammModel", "palette_statement", "blockTextButton", "struktoTextField", false},
};

} // namespace diagram_gestures

class DiagramGestureFixture : public DiagramScreenFixture {
protected:
    using Editor = diagram_gestures::Editor;
    static const Editor &editor(int i) { return diagram_gestures::kEditors[i]; }
    static int editorCount() { return int(std::size(diagram_gestures::kEditors)); }
    // The rows of a test over the editors from `from` to before `to`, one per screen.
    static void editorRows(int from, int to)
    {
        QTest::addColumn<int>("index");
        for (int i = from; i < to; ++i)
            QTest::newRow(editor(i).screen) << i;
    }

    QObject *model(const char *name) const { return pageObject(name); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(m_app->window(), k, m); }
    QQuickItem *focused() const { return m_app->window()->activeFocusItem(); }
    QString focusedName() const { return focused() ? focused()->objectName() : QStringLiteral("(none)"); }
    // Whether the keyboard focus lies in the named item or inside it.
    bool focusIn(const QString &name) const
    {
        QQuickItem *target = item(name);
        for (QQuickItem *i = focused(); i && target; i = i->parentItem())
            if (i == target)
                return true;
        return false;
    }
    static QString row() { return QString::fromLatin1(QTest::currentDataTag()); }
    QPointF scenePoint(QPointF board) const
    {
        QQuickItem *canvas = item(QStringLiteral("diagramBoardCanvas"));
        return canvas ? canvas->mapToScene(board) : board;
    }
    static QPointF sceneCentre(QQuickItem *i) { return i->mapToScene(QPointF(i->width() / 2, i->height() / 2)); }
    // The shown port handle in the middle of a node's side (activity handles carry their place).
    QQuickItem *portOf(const QString &node, const QString &side) const
    {
        for (const QString &name : {QStringLiteral("port_%1_%2").arg(node, side), QStringLiteral("port_%1_%2_5").arg(node, side)})
            if (showing(name))
                return item(name);
        return nullptr;
    }

    // A new document of the editor, chosen from the open dialog with the keyboard.
    void openNew(const Editor &e)
    {
        QVERIFY(AppNavigator::instance()->push(QString::fromLatin1(e.screen)));
        QVERIFY(m_app->waitForPage(QString::fromLatin1(e.screen)));
        QTRY_VERIFY(showing(QStringLiteral("diagramOpenNew")));
        // The open dialog starts on "Neu erstellen", never on "Abbrechen".
        QTRY_VERIFY2(focusIn(QStringLiteral("diagramOpenNew")), qPrintable(focusedName()));
        key(Qt::Key_Return);
        QTRY_VERIFY(model(e.model) && model(e.model)->property("ready").toBool());
        QTRY_VERIFY(!showing(QStringLiteral("diagramOpenNew")));
    }
    void addElement(const Editor &e)
    {
        const QString before = documentJson(e);
        click(QString::fromLatin1(e.add));
        QTRY_VERIFY(documentJson(e) != before);
        // A new structogram block is not selected: a tap on it is.
        if (QString::fromLatin1(e.screen) == u"StruktogrammScreen" && !showing(QString::fromLatin1(e.edit)))
            QVERIFY(m_app->clickCentre(firstBlock()));
    }
    QQuickItem *firstBlock() const
    {
        QQuickItem *frame = item(QStringLiteral("struktogrammFrame"));
        QList<QQuickItem *> todo{frame};
        while (!todo.isEmpty()) {
            QQuickItem *i = todo.takeFirst();
            if (i && i->objectName().startsWith(u"tap_"))
                return i;
            if (i)
                todo << i->childItems();
        }
        return nullptr;
    }
    QString documentJson(const Editor &e) const
    {
        QString json;
        QMetaObject::invokeMethod(model(e.model), "documentJson", Q_RETURN_ARG(QString, json));
        return json;
    }

};
