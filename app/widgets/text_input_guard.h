#pragma once

#include <QObject>
#include <QString>

class QDropEvent;
class QKeyEvent;
class QQuickItem;
class QQuickWindow;

// Every text that arrives in an editor at once passes here before the editor lays it out: the
// paste keys (Ctrl+V, Shift+Insert), a field's context-menu paste, a middle-click with the
// primary selection, a drop and an input method's commit. What would take the editor past its
// limit is cut, with the message that says so; a full editor takes no typed character. One
// filter on the application sees these events for every TextInput and TextEdit of every window,
// so no field can miss it.
class TextInputGuard : public QObject {
    Q_OBJECT

public:
    // The dynamic property holding an editor's own limit (a field's maximum length).
    static constexpr const char *kLimitProperty = "textInputLimit";

    // Installs the application's filter once; later calls do nothing.
    static void install();

    // Whether the object is a text editor this guard serves (TextInput, TextEdit and the
    // controls built on them).
    static bool isEditor(const QObject *object);
    // The editor's limit: its own property, else the cap of its kind (one line or more); a
    // TextInput's maximum length when lower; never above the free-text cap.
    static int limitOf(const QQuickItem *editor);
    // Gives the editor its own limit (a TextInput's maximum length follows).
    static void setLimit(QQuickItem *editor, int limit);

    // Where incoming text goes and how much of it: in place of the selection (either order),
    // or at `position` when >= 0, or at the end without a caret; the part that fits beside
    // what stays under `limit`, never ending inside a surrogate pair.
    struct Insertion {
        int start = 0;
        int end = 0;
        QString part;
        bool cut = false;
    };
    static Insertion plan(int length, int selectionStart, int selectionEnd, int position, const QString &incoming,
                          int limit);

    // Puts `text` in place of the editor's selection (or at `position` when >= 0), cut to the
    // editor's limit with the message; the caret ends after it. False for a read-only editor.
    static bool insert(QQuickItem *editor, const QString &text, int position = -1);
    // The clipboard's text through insert().
    static bool paste(QQuickItem *editor);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TextInputGuard(QObject *parent) : QObject(parent) {}
    static bool editable(const QQuickItem *editor);
    static void drawOnlyInView(QQuickItem *editor, qsizetype length);
    static bool refusesKey(const QQuickItem *editor, const QKeyEvent *key);
    static int positionAt(QQuickItem *editor, const QPointF &local);
    static QQuickItem *editorAt(QQuickItem *item, const QPointF &scenePosition);
    bool handleDrag(QQuickItem *editor, QEvent *event, const QPointF &local);
};
