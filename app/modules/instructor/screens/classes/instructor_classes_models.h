#pragma once

#include "modules/instructor/services/instructor_class_store.h"
#include "modules/instructor/screens/instructor_page_support.h"
#include "utils/row_list_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

struct Friend;

// Texts and rules the two class pages share.
namespace InstructorClassesUi {
// The count and " Personen" (no singular form).
QString memberCountText(int count, const QString &language);
// The member's trimmed label, else the bare user id.
QString shownName(const InstructorClass &c, const QString &uid);
// The friend's user id: the request party that is not the signed-in user.
QString friendUid(const Friend &f, const QString &myUid);
// "Klasse speichern fehlgeschlagen: " and the failure's text.
QString saveFailedText(const std::exception &e, const QString &language);
}

// The class list: the instructor's classes, live, and the creation of a new one.
class InstructorClassesScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // Rows: id, name, countText.
    Q_PROPERTY(RowListModel *classes READ classes CONSTANT)

public:
    explicit InstructorClassesScreenModel(QObject *parent = nullptr);
    ~InstructorClassesScreenModel() override;

    bool loading() const { return m_list.loading(); }
    RowListModel *classes() { return m_list.model(); }

    // The store trims and refuses a blank name (shown in the failure snack bar); a new class opens.
    Q_INVOKABLE void createClass(const QString &name);
    Q_INVOKABLE void openClass(const QString &classId);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> runCreate(QString name);

    InstructorLiveRows<InstructorClass> m_list;
};

// One class: its members chosen from the accepted friends, their labels, renaming and deleting.
class InstructorClassDetailScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString classId READ classId WRITE setClassId NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool hasClass READ hasClass NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(bool hasFriends READ hasFriends NOTIFY changed)
    Q_PROPERTY(int memberCount READ memberCount NOTIFY changed)
    Q_PROPERTY(QString memberCountText READ memberCountText NOTIFY changed)
    // Rows: uid, label, selected (one per accepted friend, in the friend list's order).
    Q_PROPERTY(RowListModel *chips READ chips CONSTANT)
    // Rows: uid, shownName (one per member, in stored order).
    Q_PROPERTY(RowListModel *members READ members CONSTANT)

public:
    explicit InstructorClassDetailScreenModel(QObject *parent = nullptr);

    QString classId() const { return m_classId; }
    void setClassId(const QString &id);
    bool loading() const { return m_loading; }
    bool hasClass() const { return m_class.has_value(); }
    QString name() const { return m_class ? m_class->name : QString(); }
    bool hasFriends() const { return m_chips.count() > 0; }
    int memberCount() const { return m_class ? int(m_class->memberUids.size()) : 0; }
    QString memberCountText() const;
    RowListModel *chips() { return &m_chips; }
    RowListModel *members() { return &m_members; }

    Q_INVOKABLE void reload();
    // Selects or deselects the friend (the chip's label becomes the new member's label).
    Q_INVOKABLE void toggleFriend(const QString &uid);
    Q_INVOKABLE void removeMember(const QString &uid);
    // What the label dialog starts with: note (the nickname line or the class note), text (the
    // current label) and canReset (a label exists).
    Q_INVOKABLE QVariantMap labelDialog(const QString &uid) const;
    Q_INVOKABLE void saveLabel(const QString &uid, const QString &label);
    Q_INVOKABLE void rename(const QString &name);
    Q_INVOKABLE void deleteClass();

Q_SIGNALS:
    void changed();
    void closeRequested();

private:
    QCoro::Task<void> runReload();
    QCoro::Task<void> runToggle(QString uid);
    QCoro::Task<void> runRemove(QString uid);
    QCoro::Task<void> runSaveLabel(QString uid, QString label);
    QCoro::Task<void> runRename(QString name);
    QCoro::Task<void> runDelete();
    void rebuild();

    QString m_classId;
    bool m_loading = true;
    std::optional<InstructorClass> m_class;
    RowListModel m_chips;
    RowListModel m_members;
    quint64 m_reloads = 0;
};
