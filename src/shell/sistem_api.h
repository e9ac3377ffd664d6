#pragma once

#include "core/api/api_request.h"
#include "core/model/ordered_json.h"

#include <QJsonObject>

namespace shell {

//! The client of the module path "sistem". Every call sends exactly one request and hands back
//! its result, success or failure; none throws. It lives below the modules because the
//! start-up pages use it as well as the system module.
class SistemApi : public core::ApiRequest
{
public:
    using Task = QCoro::Task<core::RestResult>;

    // Start-up pages
    Task sistemHazirla();
    Task okunmayanDuyuruAl();
    Task duyuruOkundu(QString id);

    // Print designs
    Task baskiTasarim();
    Task ciktiTasarimlari(int limit, int skip);
    //! The design goes as written (`TasarimModel::toJson`): its members keep their order on
    //! the wire, after "tasarimAdi".
    Task ciktiTasarimKaydet(QString name, core::OrderedJsonObject design);
    Task ciktiTasarimGuncelle(QString id, QString name, core::OrderedJsonObject design);
    Task tasarimCustomAlanlar();

    // Staff lists. `branch` is one branch id or a JSON array text of several; it is sent
    // even when empty.
    Task adminler(QString branch, int limit, int skip);
    Task apiler(QString branch, int limit, int skip);
    Task kasiyerler(QString branch, int limit, int skip);
    Task panelYetkilileri(QString branch, int limit, int skip);
    Task personeller(QString branch, int limit, int skip);
    Task antrenorler(QString branch, int limit, int skip);

    // Permission templates and bulk permission changes
    Task yetkiSablonlari();
    Task yetkiSablonKaydet(QString name, QString userId);
    Task yetkiSablonSil(QString templateId);
    Task sablondaYetkiTanimla(QString templateId, QString userId);
    Task tumYekileriKaldir(QString userId);
    Task personelYetkiTasi(QString staffId);

    // Outgoing trigger settings
    Task triggerApiBilgileriAl();
    Task triggerapiBilgileriGuncelle(bool isActive, QString token, QString url);

    // RFID cards and system settings
    Task rfidBosalt(QString rfidNo);
    Task getAllSistemAyar();
    //! `value` is a text for a "string" setting and a flag for a "bool" one.
    Task updateSistemConfig(QString code, QString type, QJsonValue value);

private:
    Task staffList(QString endpoint, QString branch, int limit, int skip);
};

} // namespace shell
