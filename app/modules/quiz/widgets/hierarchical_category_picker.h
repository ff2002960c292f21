#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The rows of the two-level category list, rebuilt from QuizProvider whenever it notifies:
// the all-questions entry, the main categories ("Grundlagen" first) and the subcategories of
// the one expanded main category.
class HierarchicalCategoryPickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Each row: kind ("all", "main", "sub"), main, sub, label, count, icon, hasSub, expanded.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(QString expanded READ expanded NOTIFY rowsChanged)

public:
    explicit HierarchicalCategoryPickerModel(QObject *parent = nullptr);

    QVariantList rows() const;
    QString expanded() const { return m_expanded.value_or(QString()); }

    // Collapses the category when it is the expanded one, else expands it alone. A category
    // without subcategories is left as it is.
    Q_INVOKABLE void toggle(const QString &main);

Q_SIGNALS:
    void rowsChanged();

private:
    std::optional<QString> m_expanded;
};
