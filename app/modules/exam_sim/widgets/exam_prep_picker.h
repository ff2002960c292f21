#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The texts and options of the exam-part sheet, in the active language.
class ExamPrepPickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)
    // One entry per exam part in their fixed order: id (the part's name), fullLabel, subtitle.
    Q_PROPERTY(QVariantList options READ options NOTIFY changed)

public:
    explicit ExamPrepPickerModel(QObject *parent = nullptr);

    QString title() const;
    QString note() const;
    QVariantList options() const;

Q_SIGNALS:
    void changed();
};
