#pragma once

// The member profile's pass-block page: the member's live blocks (message, branch, date) with a
// lift button each behind a confirmation, and the red "engel_ekle" button that opens the add
// dialog (a branch or every branch, and a message). The state is the page's
// `ProfilGecisEngelEkleKaldirNotifier`; the content is rebuilt when what it shows changed (typing
// and choosing in the dialog notify too, and leave it as it is).

#include "core/model/server_record.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace geciskontrol {

class ProfilGecisEngelEkleKaldirNotifier;

//! The page's content: the block list and the add button or, while a request runs, the busy
//! bar in its place.
class GecisEngelEkleKaldirContent : public QWidget
{
    Q_OBJECT
public:
    explicit GecisEngelEkleKaldirContent(ProfilGecisEngelEkleKaldirNotifier *notifier,
                                         QWidget *parent = nullptr);

    //! Opens the add dialog, as the "engel_ekle" button does; completes when it closes.
    QCoro::Task<> openAddDialog();
    //! Asks to lift the block `blockId`, as its button does; lifts it when confirmed.
    QCoro::Task<> askToLift(QString blockId);

private:
    void rebuild();
    //! What the content shows: the busy state and the blocks as they are drawn.
    QString shape() const;
    QWidget *buildEngellemelerSection();

    ProfilGecisEngelEkleKaldirNotifier *m_notifier;
    QVBoxLayout *m_column;
    //! The shape the content was last built for; empty before the first build.
    QString m_builtShape;
};

//! The page opened by the profile button "gecis_engel_ekle_kaldir" with the member's record.
class ProfilGecisEngelEkleKaldir : public QWidget
{
    Q_OBJECT
public:
    //! `branches`: the branch records to name blocks and offer in the dialog; none reads the
    //! window's branch state once.
    explicit ProfilGecisEngelEkleKaldir(core::ServerRecord member,
                                        std::optional<QList<core::ServerRecord>> branches = {},
                                        QWidget *parent = nullptr);

    ProfilGecisEngelEkleKaldirNotifier *notifier() const { return m_notifier; }
    GecisEngelEkleKaldirContent *content() const { return m_content; }

private:
    core::ServerRecord m_member;
    ProfilGecisEngelEkleKaldirNotifier *m_notifier;
    GecisEngelEkleKaldirContent *m_content;
};

} // namespace geciskontrol
