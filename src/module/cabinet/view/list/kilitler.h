#pragma once

// The locks of one panel, a record list whose rows read as a table. Locks are ticked for the
// bulk update (and, in technical mode, the bulk delete); every row edits its lock, and in
// technical mode opens its system settings or deletes it, while the bar over the list adds the
// new lock and the generator. The ticks live until the next load, which follows every deletion,
// the edit and generator dialogs whatever they returned, and the other dialogs when they saved.

#include "core/model/server_record.h"
#include "module/cabinet/api/cabinet_api.h"
#include "page/manager.h"
#include "page/record_list/record_list_descriptor.h"

#include <QJsonObject>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace recordlist {
class RecordListPage;
} // namespace recordlist

namespace cabinet {

class ListStrip;
class TableRowDelegate;

//! Opens a dialog around the content `build` makes and answers what it closed with.
using LockDialogOpener =
    std::function<QCoro::Task<QVariant>(std::function<QWidget *()> build, core::DialogOptions)>;

class Kilitler final : public QWidget, public core::Manager
{
    Q_OBJECT
public:
    //! The locks of `panel`, their list over the calls `calls` has in place of the server's.
    explicit Kilitler(QJsonObject panel, bool teknikMod = false, LockDialogOpener opener = {},
                      recordlist::Calls calls = {}, QWidget *parent = nullptr);

    bool teknikMod() const { return m_teknikMod; }
    const QStringList &selectedLockIds() const { return m_selected; }
    const QStringList &allLockIds() const { return m_all; }
    //! The kit's page under the bar and the header, and what paints its rows.
    recordlist::RecordListPage *list() const { return m_list; }
    TableRowDelegate *rows() const;
    ListStrip *strip() const { return m_strip; }

    void toggle(const QString &lockId);
    void selectAll();
    void releaseAll();

    //! The row and filter actions, as the cells and buttons start them.
    QCoro::Task<> openEdit(QJsonObject lock);
    QCoro::Task<> openSystem(QJsonObject lock);
    QCoro::Task<> deleteLock(QJsonObject lock);
    QCoro::Task<> openCreate();
    QCoro::Task<> openGenerator();
    QCoro::Task<> openBulk();
    QCoro::Task<> deleteSelected();

private:
    //! The lock ids and the bar after a change of the list.
    void followList();
    void cellPressed(const QJsonObject &row, const QString &column, const QPoint &at);
    //! Draws the ticks and the bar's buttons that follow them again, without a load.
    void redraw();
    //! Loads the list again (and so releases the ticks).
    void refresh();
    QList<QWidget *> barControls();
    QCoro::Task<QVariant> openDialog(std::function<QWidget *()> build, const QString &titleKey,
                                     const QString &icon, bool scrollable = true);

    QJsonObject m_panel;
    bool m_teknikMod;
    LockDialogOpener m_opener;
    CabinetPanelApi m_api;
    QStringList m_selected;
    QStringList m_all;
    //! Whether the bar shows the buttons of ticked locks.
    bool m_barTicked = false;
    ListStrip *m_strip = nullptr;
    recordlist::RecordListPage *m_list = nullptr;
};

} // namespace cabinet
