#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class QPdfDocument;

// One page of a PDF document delivered with the program, drawn as an image as wide as the item.
class PdfPageView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A local path or a file URL.
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int pageIndex READ page WRITE setPage NOTIFY sourceChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY sourceChanged)
    // Height per width of the page, for the layout.
    Q_PROPERTY(qreal aspect READ aspect NOTIFY sourceChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY sourceChanged)

public:
    explicit PdfPageView(QQuickItem *parent = nullptr);
    ~PdfPageView() override;

    QString source() const { return m_source; }
    void setSource(const QString &path);
    int page() const { return m_page; }
    void setPage(int page);
    int pageCount() const;
    qreal aspect() const;
    bool loaded() const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void sourceChanged();

private:
    QString m_source;
    int m_page = 0;
    QPdfDocument *m_document = nullptr;
    QImage m_cache;
};
