#pragma once

#include "modules/instructor/models/instructor_models.h"
#include "engine/services/cloud_store.h"
#include "modules/instructor/services/instructor_test_store.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

// The instructor mode's entry page: joining a test by code or invitation for everyone, and for
// instructors who concluded the agreement the four creation tiles and their own tests by class.
class InstructorHubScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *page READ page WRITE setPage NOTIFY changed)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(bool avvAccepted READ avvAccepted NOTIFY changed)
    Q_PROPERTY(bool joining READ joining NOTIFY changed)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
    // {testId, title, line, submitted}, newest first; invitesLoaded is false until the first poll
    // answered. A test the user handed in is no longer started from here.
    Q_PROPERTY(QVariantList invites READ invites NOTIFY changed)
    Q_PROPERTY(bool invitesLoaded READ invitesLoaded NOTIFY changed)
    // {title, averageText, hasAverage, tests: [{testId, title, scheduleText, line, closed}]}
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)

public:
    explicit InstructorHubScreenModel(QObject *parent = nullptr);
    ~InstructorHubScreenModel() override;

    QQuickItem *page() const { return m_page; }
    void setPage(QQuickItem *page);
    bool ready() const { return m_ready; }
    bool avvAccepted() const { return m_avvAccepted; }
    bool joining() const { return m_joining; }
    bool signedIn() const;
    QVariantList invites() const;
    bool invitesLoaded() const { return m_invitesLoaded; }
    QVariantList groups() const { return m_groups; }

    // After the first frame: the agreement check, then the test a notification named.
    Q_INVOKABLE void start(const QString &testId);
    // The page is on top again (back from a runner): invites not known to be handed in are
    // looked up once more, so an own hand-in shows at once.
    Q_INVOKABLE void shownAgain();
    Q_INVOKABLE void join(const QString &code);
    Q_INVOKABLE void openInvite(const QString &testId);
    Q_INVOKABLE void requestAvv();
    Q_INVOKABLE void create();
    Q_INVOKABLE void createSingle();
    Q_INVOKABLE void openTemplates();
    Q_INVOKABLE void openClasses();
    Q_INVOKABLE void openOwnTest(const QString &testId);
    // Asks the agreement first, then the page's confirmation (confirmDeleteTest / confirmDeleteGroup).
    Q_INVOKABLE void askDeleteTest(const QString &testId);
    Q_INVOKABLE void askDeleteGroup(int index);
    Q_INVOKABLE void deleteTest(const QString &testId);
    Q_INVOKABLE void deleteGroup(int index);

Q_SIGNALS:
    void changed();
    void confirmDeleteTest(const QString &testId, const QString &title);
    void confirmDeleteGroup(int index, const QString &title, int count);
    // The progress dialog of a group deletion.
    void deletingChanged(bool deleting);

private:
    using Self = QPointer<InstructorHubScreenModel>;
    static QCoro::Task<void> runStart(Self self, QString testId);
    static QCoro::Task<bool> ensureLogin(Self self);
    static QCoro::Task<bool> ensureAvv(Self self);
    static QCoro::Task<void> runJoin(Self self, QString code);
    static QCoro::Task<void> runOpenTestId(Self self, QString testId);
    static QCoro::Task<void> openExam(Self self, InstructorTest test);
    static QCoro::Task<void> guarded(Self self, QString screen, QVariantMap properties);
    static QCoro::Task<void> runAskDeleteTest(Self self, QString testId);
    static QCoro::Task<void> runAskDeleteGroup(Self self, int index);
    static QCoro::Task<void> runDeleteTest(Self self, QString testId);
    static QCoro::Task<void> runDeleteGroup(Self self, int index);

    bool shown() const;
    void toast(const QString &de, const QString &en, const QString &es, bool error = false);
    void follow();
    void regroup();
    // Looks up whether the user handed in each invited test not looked up yet.
    void checkHandedIn();
    std::optional<InstructorTest> ownTest(const QString &testId) const;

    QPointer<QQuickItem> m_page;
    bool m_ready = false;
    bool m_avvAccepted = false;
    bool m_joining = false;
    bool m_invitesLoaded = false;
    QList<InstructorTest> m_invites;
    // Invited tests whose own attempt was looked up since the page opened or was shown again,
    // and those handed in.
    QSet<QString> m_checkedInvites;
    QSet<QString> m_handedIn;
    std::optional<QList<InstructorTest>> m_myTests;
    QList<QPair<QString, QString>> m_classes;
    QList<QList<InstructorTest>> m_groupTests;
    QVariantList m_groups;
    InstructorTestStore::TestsWatch m_invitesWatch;
    InstructorTestStore::TestsWatch m_myTestsWatch;
    std::unique_ptr<veltaro::cloud::Subscription> m_classesWatch;
};
