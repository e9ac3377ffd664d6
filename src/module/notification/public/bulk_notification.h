#pragma once

// What the program and the benchmarks may use of the bulk notification page: the page itself
// and the three server calls behind it, which a benchmark or a test can answer without a server.

#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace notification {

//! The server calls of the bulk notification page. An empty member calls the server
//! (`NotificationApi`, module path "notification").
struct TopluBildirimSources
{
    //! GET "toplu-bildirim-hazirla": the choices ("meslekler", "gruplar", "paketler").
    std::function<QCoro::Task<core::RestResult>()> hazirla;
    //! POST "toplu-bildirim-gonderim-hazirla" with the filter body: the recipients ("users").
    std::function<QCoro::Task<core::RestResult>(QJsonObject filters)> gonderimHazirla;
    //! POST "toplu-bildirim-gonder".
    std::function<QCoro::Task<core::RestResult>(QString imageUrl, QString message, QString title,
                                                QStringList userIds)>
        gonder;
};

//! The bulk notification page over the branches the signed-in user may work with, its calls
//! answered by `sources`. Its parts carry object names: the prepare button
//! "topluBildirimHazirla"; in the recipients dialog the list "topluBildirimAlicilar" (a
//! QListView, one painted row per member) and the send button "topluBildirimGonder".
QWidget *createTopluBildirimPage(QWidget *parent, TopluBildirimSources sources);

} // namespace notification
