/*
 * Backs the two class pages: one model republishes a live list of the instructor's classes and
 * creates new ones, the other holds a single class and turns it into chip and member rows. The
 * detail page edits nothing locally: member, label and name changes go to the store, and after a
 * success runReload fetches the classes again and rebuild derives both row models from the result.
 * Public calls that write or reload start a detached coroutine, which takes its arguments by value
 * and watches through a QPointer for the page closing during a wait. classId must be set before
 * reload, which searches by it.
 */
#include "instructor_classes_models.h"

#include "app_navigator.h"
#include "l10n/localized_text.h"
#include "providers/app_l10n.h"
#include "services/cloud/cloud_auth.h"
#include "services/social/friend_list.h"
#include "services/social/social_common.h"
#include "utils/run_detached.h"
#include "widgets/screen_support.h"

#include <QDebug>
#include <QPointer>

namespace {

QString k(const char *utf8) { return QString::fromUtf8(utf8); }

QString language() { return AppL10n::instance()->language(); }

// Empty when there is no user id, so callers compare against an empty string instead of handling a
// missing value.
QString myUid() { return CloudAuth::instance().uid().value_or(QString()); }

// Keeps all three languages and is resolved only when a dialog is built, so a language switch
// applies to the next dialog.
const LocalizedText kClassNote{k("Nur für dich – gilt für alle Tests dieser Klasse."),
                               k("Only for you — applies to all tests of this class."),
                               k("Solo para ti — vale para todos los tests de esta clase.")};

} // namespace

namespace InstructorClassesUi {

QString memberCountText(int count, const QString &lang)
{
    // The leading space belongs to each translation; a count of 3 in English gives "3 people".
    return QString::number(count) + LocalizedText{k(" Personen"), k(" people"), k(" personas")}.in(lang);
}

QString shownName(const InstructorClass &c, const QString &uid)
{
    // value() yields an empty string for an unknown uid, so a missing label and one of spaces only
    // both fall back to the uid.
    const QString label = c.memberLabels.value(uid).trimmed();
    return label.isEmpty() ? uid : label;
}

QString friendUid(const Friend &f, const QString &me)
{
    // For a request from A to B, A gets B and B gets A. If `me` matches neither side, the
    // requester is returned.
    return f.requesterId == me ? f.targetId : f.requesterId;
}

QString saveFailedText(const std::exception &e, const QString &lang)
{
    return LocalizedText{k("Klasse speichern fehlgeschlagen: "), k("Could not save class: "), k("No se pudo guardar la clase: ")}.in(lang)
        + social::errorText(e);
}

} // namespace InstructorClassesUi

using namespace InstructorClassesUi;

// ---- list -------------------------------------------------------------------------------

InstructorClassesScreenModel::InstructorClassesScreenModel(QObject *parent)
    : QObject(parent),
      m_list({k("id"), k("name"), k("countText")}, [](const InstructorClass &c, const QString &lang) {
          return QVariantMap{{k("id"), c.id}, {k("name"), c.name}, {k("countText"), memberCountText(int(c.memberUids.size()), lang)}};
      })
{
    // The loading property reads m_list but notifies through this object's signal, so the list's
    // updates have to be passed on.
    m_list.start(this, &InstructorClassStore::watchMine, [this] { Q_EMIT changed(); });
}

InstructorClassesScreenModel::~InstructorClassesScreenModel() = default;

void InstructorClassesScreenModel::createClass(const QString &name)
{
    runDetached(runCreate(name), k("create class"));
}

QCoro::Task<void> InstructorClassesScreenModel::runCreate(QString name)
{
    QPointer<InstructorClassesScreenModel> self(this);
    try {
        const InstructorClass created = co_await InstructorClassStore::create(name);
        // If the page was closed during the write, the class exists all the same; it is just not
        // opened, and a failure shows no toast.
        if (self)
            openClass(created.id);
    } catch (const std::exception &e) {
        if (self)
            ScreenSupport::toast(saveFailedText(e, language()));
    }
}

void InstructorClassesScreenModel::openClass(const QString &classId)
{
    AppNavigator::instance()->push(k("InstructorClassDetailScreen"), {{k("classId"), classId}});
}

// ---- detail -----------------------------------------------------------------------------

InstructorClassDetailScreenModel::InstructorClassDetailScreenModel(QObject *parent)
    : QObject(parent), m_chips({k("uid"), k("label"), k("selected")}, k("uid")), m_members({k("uid"), k("shownName")}, k("uid"))
{
    // Chip labels come from the friend list and the member count text from the language, so either
    // change needs fresh rows and a changed signal.
    connect(FriendList::instance(), &FriendList::changed, this, &InstructorClassDetailScreenModel::rebuild);
    connect(AppL10n::instance(), &AppL10n::changed, this, &InstructorClassDetailScreenModel::rebuild);
    // Friends already loaded get their chips at once; none is selected yet because no class has
    // been read.
    rebuild();
}

void InstructorClassDetailScreenModel::setClassId(const QString &id)
{
    if (id == m_classId)
        return;
    // Only the id is stored here. The class on display is replaced by the next reload, not by this
    // call.
    m_classId = id;
    Q_EMIT changed();
}

QString InstructorClassDetailScreenModel::memberCountText() const
{
    return InstructorClassesUi::memberCountText(memberCount(), language());
}

// Builds both row lists from scratch out of the friend list and m_class. They are independent: a
// member who is no longer an accepted friend keeps a member row but has no chip.
void InstructorClassDetailScreenModel::rebuild()
{
    const QString me = myUid();
    QVariantList chips;
    for (const Friend &f : FriendList::instance()->acceptedFriends()) {
        const QString uid = friendUid(f, me);
        chips.append(QVariantMap{{k("uid"), uid},
                                 {k("label"), f.selectionLabel()},
                                 {k("selected"), m_class && m_class->memberUids.contains(uid)}});
    }
    m_chips.setRows(chips);
    QVariantList members;
    if (m_class) {
        for (const QString &uid : m_class->memberUids)
            members.append(QVariantMap{{k("uid"), uid}, {k("shownName"), shownName(*m_class, uid)}});
    }
    m_members.setRows(members);
    Q_EMIT changed();
}

void InstructorClassDetailScreenModel::reload()
{
    runDetached(runReload(), k("class reload"));
}

QCoro::Task<void> InstructorClassDetailScreenModel::runReload()
{
    QPointer<InstructorClassDetailScreenModel> self(this);
    // Numbers this reload so that only the newest one may write its result. If reloads 1 and 2
    // overlap and 1 answers last, 1 no longer equals m_reloads and its older list is dropped.
    const quint64 mine = ++m_reloads;
    m_loading = true;
    Q_EMIT changed();
    // A failed read leaves the page loading; its back button still leads away.
    const QList<InstructorClass> classes = co_await InstructorClassStore::listMine();
    // self has to be tested first, since m_reloads is a member and must not be read once the page
    // is gone.
    if (!self || mine != m_reloads)
        co_return;
    // Cleared before the search, so a class that is not in the list any more ends as hasClass
    // false with loading false instead of showing old data.
    m_class.reset();
    for (const InstructorClass &c : classes) {
        if (c.id == m_classId) {
            m_class = c;
            break;
        }
    }
    m_loading = false;
    // Also emits changed, which covers the loading flag set just above.
    rebuild();
}

void InstructorClassDetailScreenModel::toggleFriend(const QString &uid)
{
    runDetached(runToggle(uid), k("class member"));
}

QCoro::Task<void> InstructorClassDetailScreenModel::runToggle(QString uid)
{
    // Without a loaded class it cannot be told whether the tap means adding or removing.
    if (!m_class)
        co_return;
    QPointer<InstructorClassDetailScreenModel> self(this);
    // Decided before the first wait, from the state the user saw when tapping.
    const bool selected = m_class->memberUids.contains(uid);
    // Stays empty when the uid belongs to no accepted friend; only the adding branch uses it.
    QString label;
    for (const Friend &f : FriendList::instance()->acceptedFriends())
        if (friendUid(f, myUid()) == uid)
            label = f.selectionLabel();
    try {
        if (selected)
            co_await InstructorClassStore::removeMember(m_classId, uid);
        else
            co_await InstructorClassStore::addMember(m_classId, label, uid);
    } catch (const std::exception &e) {
        qDebug().noquote() << "class member change failed:" << social::errorText(e);
        co_return;  // the page keeps showing the earlier state
    }
    // Selection is never flipped locally; the chip changes when the reload brings the stored
    // members.
    if (self)
        co_await runReload();
}

void InstructorClassDetailScreenModel::removeMember(const QString &uid)
{
    runDetached(runRemove(uid), k("class member"));
}

// Unlike runToggle this needs neither a loaded class nor a friend entry, so members who are no
// longer friends can be removed too.
QCoro::Task<void> InstructorClassDetailScreenModel::runRemove(QString uid)
{
    QPointer<InstructorClassDetailScreenModel> self(this);
    try {
        co_await InstructorClassStore::removeMember(m_classId, uid);
    } catch (const std::exception &e) {
        qDebug().noquote() << "class member change failed:" << social::errorText(e);
        co_return;
    }
    if (self)
        co_await runReload();
}

QVariantMap InstructorClassDetailScreenModel::labelDialog(const QString &uid) const
{
    // Stays unset for a member who is not an accepted friend; that case and an empty nickname both
    // get the general class note.
    std::optional<QString> nickname;
    for (const Friend &f : FriendList::instance()->acceptedFriends())
        if (friendUid(f, myUid()) == uid)
            nickname = f.selectionLabel();
    const QString lang = language();
    const QString note = nickname && !nickname->isEmpty()
        ? LocalizedText{k("Spielername: "), k("Game nickname: "), k("Nick del juego: ")}.in(lang) + *nickname
            + LocalizedText{k("\nVergib einen Namen, den du im Unterricht erkennst."), k("\nChoose a name you recognise in class."),
                            k("\nElige un nombre que reconozcas en clase.")}
                  .in(lang)
        : kClassNote.in(lang);
    // Trimmed as in shownName but without the fall back to the uid, so an unlabelled member starts
    // with an empty field and canReset false.
    const QString label = m_class ? m_class->memberLabels.value(uid).trimmed() : QString();
    return {{k("note"), note}, {k("text"), label}, {k("canReset"), !label.isEmpty()}};
}

void InstructorClassDetailScreenModel::saveLabel(const QString &uid, const QString &label)
{
    runDetached(runSaveLabel(uid, label), k("class label"));
}

QCoro::Task<void> InstructorClassDetailScreenModel::runSaveLabel(QString uid, QString label)
{
    QPointer<InstructorClassDetailScreenModel> self(this);
    try {
        co_await InstructorClassStore::setMemberLabel(m_classId, label, uid);
        // runReload is a member coroutine and writes members at once, so it must not be started on
        // a destroyed page.
        if (!self)
            co_return;
        co_await runReload();
        // The page may also have closed during the reload, hence the second check.
        if (self)
            ScreenSupport::toast(LocalizedText{k("Klassenname gespeichert."), k("Class name saved."), k("Nombre de clase guardado.")});
    } catch (const std::exception &e) {
        if (self)
            ScreenSupport::toast(LocalizedText{k("Klassenname konnte nicht gespeichert werden: "), k("Could not save class name: "),
                                               k("No se pudo guardar el nombre: ")}
                                     .in(language())
                                 + social::errorText(e));
    }
}

void InstructorClassDetailScreenModel::rename(const QString &name)
{
    runDetached(runRename(name), k("class rename"));
}

QCoro::Task<void> InstructorClassDetailScreenModel::runRename(QString name)
{
    QPointer<QObject> self(this);
    QCoro::Task<void> pending = InstructorClassStore::rename(m_classId, name);
    // The name on display comes from m_class, so it changes only through this reload, which runs
    // when the helper reports true.
    if (co_await InstructorPageSupport::change(self, std::move(pending), &saveFailedText))
        co_await runReload();
}

void InstructorClassDetailScreenModel::deleteClass()
{
    runDetached(runDelete(), k("class delete"));
}

QCoro::Task<void> InstructorClassDetailScreenModel::runDelete()
{
    QPointer<QObject> self(this);
    QCoro::Task<void> pending = InstructorClassStore::remove(m_classId);
    // The model cannot close its page itself; it signals the wish, and only after the helper
    // reports true.
    if (co_await InstructorPageSupport::change(self, std::move(pending), &saveFailedText))
        Q_EMIT closeRequested();
}
