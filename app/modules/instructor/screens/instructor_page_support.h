#pragma once

#include "engine/services/cloud_store.h"
#include "providers/app_l10n.h"
#include "utils/row_list_model.h"
#include "widgets/screen_support.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <exception>
#include <functional>
#include <memory>

// What the instructor's class and template pages share.

// A list page: the store's live list of the signed-in instructor's records as rows keyed by
// "id", built again when the language changes, and loading until the first list arrives.
template <class Record>
class InstructorLiveRows {
public:
    using Listener = std::function<void(const QList<Record> &)>;
    using Watch = std::unique_ptr<veltaro::cloud::Subscription> (*)(Listener);
    using RowOf = std::function<QVariantMap(const Record &, const QString &language)>;

    InstructorLiveRows(QStringList roles, RowOf rowOf) : m_rows(std::move(roles), QStringLiteral("id")), m_rowOf(std::move(rowOf)) {}

    // Starts the watch for `page`; `changed` is called after each new list.
    void start(QObject *page, Watch watch, std::function<void()> changed)
    {
        m_changed = std::move(changed);
        QPointer<QObject> alive(page);
        m_sub = watch([this, alive](const QList<Record> &records) {
            if (alive)
                show(records);
        });
        QObject::connect(AppL10n::instance(), &AppL10n::changed, page, [this] {
            if (!m_loading)
                show(m_shown);
        });
    }

    bool loading() const { return m_loading; }
    RowListModel *model() { return &m_rows; }

private:
    void show(const QList<Record> &records)
    {
        m_shown = records;
        const QString language = AppL10n::instance()->language();
        QVariantList rows;
        for (const Record &record : records)
            rows.append(m_rowOf(record, language));
        m_rows.setRows(rows);
        m_loading = false;
        if (m_changed)
            m_changed();
    }

    bool m_loading = true;
    QList<Record> m_shown;
    RowListModel m_rows;
    RowOf m_rowOf;
    std::function<void()> m_changed;
    std::unique_ptr<veltaro::cloud::Subscription> m_sub;
};

namespace InstructorPageSupport {

// Awaits a change through the store. A failure shows `failed` as a toast while the page is
// there. True when the change went through and the page is still there.
inline QCoro::Task<bool> change(QPointer<QObject> page, QCoro::Task<void> pending,
                                QString (*failed)(const std::exception &, const QString &language))
{
    try {
        co_await pending;
    } catch (const std::exception &e) {
        if (page)
            ScreenSupport::toast(failed(e, AppL10n::instance()->language()));
        co_return false;
    }
    co_return !page.isNull();
}

} // namespace InstructorPageSupport
