#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The profession filter card of a hub: shows the filter's state and runs the choice of an
// occupation through the exam-part picker. Lives as long as its page, so a picker answer that
// arrives after the page has gone changes nothing.
class BerufFilterBarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool filterEnabled READ filterEnabled NOTIFY changed)
    Q_PROPERTY(QString selectedId READ selectedId NOTIFY changed)
    Q_PROPERTY(QString buttonLabel READ buttonLabel NOTIFY changed)
    Q_PROPERTY(bool picking READ picking NOTIFY changed)
    Q_PROPERTY(QUrl pickerUrl READ pickerUrl CONSTANT)

public:
    explicit BerufFilterBarModel(QObject *parent = nullptr);

    bool filterEnabled() const;
    // The chosen part's name, or "".
    QString selectedId() const;
    QString buttonLabel() const;
    bool picking() const { return m_picking; }
    // The exam-part picker's component, or empty while the application has none.
    QUrl pickerUrl() const;

    // The occupation button: takes the exam-preparation part when the filter has none, then
    // asks for the picker (pickerRequested).
    Q_INVOKABLE void pickBeruf();
    // The switch: switching on without a part first runs the button press, and the filter
    // stays off unless a part is chosen by then.
    Q_INVOKABLE void toggleFilter(bool on);
    // The picker's answer: a part's name, or "" when it was dismissed.
    Q_INVOKABLE void pickerFinished(const QString &id);

Q_SIGNALS:
    void changed();
    // currentId: the part to mark in the picker, or "".
    void pickerRequested(const QString &currentId);

private:
    void startPick(bool enableAfter);

    bool m_picking = false;
    bool m_enableAfterPick = false;
};
