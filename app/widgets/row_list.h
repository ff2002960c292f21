#pragma once

#include "utils/row_list_model.h"

#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

// A screen model's list property as a list model for a Repeater or ListView:
//   model: RowList { roles: ["key", "text"]; keyRole: "key"; rows: vm.steps }
// Each new value of `rows` reaches the delegates as row updates (see RowListModel), so a
// delegate whose own event changed the list is not destroyed under the pointer or the focus.
// Delegates read the roles as `required property var model` and `model.<role>`.
class RowList : public RowListModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QStringList roles READ roles WRITE setRoles NOTIFY setupChanged)
    Q_PROPERTY(QString keyRole READ keyRole WRITE setKeyRole NOTIFY setupChanged)
    Q_PROPERTY(QVariantList rows READ source WRITE setSource NOTIFY sourceChanged)

public:
    explicit RowList(QObject *parent = nullptr) : RowListModel({}, {}, parent) {}

    QVariantList source() const { return m_source; }
    void setSource(const QVariantList &rows);

    void classBegin() override { m_building = true; }
    void componentComplete() override;

Q_SIGNALS:
    void setupChanged();
    void sourceChanged();

private:
    QVariantList m_source;
    bool m_building = false;
};
