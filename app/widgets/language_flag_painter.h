#pragma once

#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QPainter;

// The round flag of a language mode, painted into its square and clipped to the circle; the
// border, shadow and globe are the QML side's. Repainted only when the code (or the size) changes.
class LanguageFlagPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)

public:
    explicit LanguageFlagPainter(QQuickItem *parent = nullptr);

    QString code() const { return m_code; }
    void setCode(const QString &code);

    void paint(QPainter *painter) override;
    // Fills the square by the code: "de", "es", "en", else the blue gradient.
    static void paintFlag(QPainter &painter, const QRectF &square, const QString &code);

Q_SIGNALS:
    void codeChanged();

private:
    QString m_code;
};
