#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// Whether a page holds typed work that leaving it (or replacing its work) would drop. A page
// whose work lives in a model answers through its own leave guard (AppPage.leaveGuard); every
// other page holds work when one of its fields says so through a `holdsTypedText` property
// (AppTextField does: the user typed text that differs from what the screen last set).
class LeaveRule : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit LeaveRule(QObject *parent = nullptr) : QObject(parent) {}

    // True when an item inside `page` (hidden ones too: a folded panel keeps its text) holds
    // typed text.
    Q_INVOKABLE static bool holdsTypedText(QQuickItem *page);
};
