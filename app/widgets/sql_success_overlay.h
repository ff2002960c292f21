#pragma once

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The decisions behind SqlSuccessOverlay: the default texts in the active language, which
// buttons show, and the fixed colours of the main button and the confetti.
class SqlSuccessOverlayModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QString stayLabel READ stayLabel WRITE setStayLabel NOTIFY changed)
    Q_PROPERTY(QString secondaryLabel READ secondaryLabel WRITE setSecondaryLabel NOTIFY changed)
    Q_PROPERTY(bool hasSecondaryAction READ hasSecondaryAction WRITE setHasSecondaryAction NOTIFY changed)
    Q_PROPERTY(QString shownTitle READ shownTitle NOTIFY changed)
    Q_PROPERTY(QString shownStayLabel READ shownStayLabel NOTIFY changed)
    Q_PROPERTY(bool showsSecondary READ showsSecondary NOTIFY changed)
    Q_PROPERTY(QString barrierLabel READ barrierLabel NOTIFY changed)
    Q_PROPERTY(QColor mainButtonColor READ mainButtonColor CONSTANT)
    Q_PROPERTY(QVariantList confettiColors READ confettiColors CONSTANT)
    Q_PROPERTY(int enterMs READ enterMs CONSTANT)
    Q_PROPERTY(int confettiMs READ confettiMs CONSTANT)

public:
    explicit SqlSuccessOverlayModel(QObject *parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QString stayLabel() const { return m_stayLabel; }
    void setStayLabel(const QString &label);
    QString secondaryLabel() const { return m_secondaryLabel; }
    void setSecondaryLabel(const QString &label);
    bool hasSecondaryAction() const { return m_hasSecondaryAction; }
    void setHasSecondaryAction(bool has);

    QString shownTitle() const;
    QString shownStayLabel() const;
    // Only with both a label and an action.
    bool showsSecondary() const { return !m_secondaryLabel.isEmpty() && m_hasSecondaryAction; }
    QString barrierLabel() const;
    QColor mainButtonColor() const;
    QVariantList confettiColors() const;
    int enterMs() const { return 280; }
    int confettiMs() const { return 3000; }

    // Closes pages until the top one carries the route name "sql_hub" (its `routeName`
    // property) or is the first page; false without a navigator.
    static bool popToSqlHub();

Q_SIGNALS:
    void changed();

private:
    QString m_title;
    QString m_stayLabel;
    QString m_secondaryLabel;
    bool m_hasSecondaryAction = false;
};
