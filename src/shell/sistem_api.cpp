/*
 * Turns typed calls into requests under one module path: reads go out as get with an optional
 * query, changes as post, patch or del with ids in the path or the body. The methods keep no state
 * and leave sending and error handling to the base class, whose task they return unchanged. Paged
 * reads share page(), the staff lists share staffList(), and the two design writes share design().
 * Results come back raw, so callers check success and read the records themselves.
 */
#include "shell/sistem_api.h"

namespace shell {

namespace {

const QString kModule = QStringLiteral("sistem");

// Skip counts records, not pages: with a limit of 20 the third page is page(20, 40).
QJsonObject page(int limit, int skip)
{
    return {{QStringLiteral("limit"), limit}, {QStringLiteral("skip"), skip}};
}

// The insertion order is the order on the wire, name first and then the design. A plain
// QJsonObject would sort its keys and lose the order inside the design.
core::OrderedJsonObject design(const QString &name, const core::OrderedJsonObject &design)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("tasarimAdi"), name);
    body.insert(QStringLiteral("tasarim"), design);
    return body;
}

} // namespace

SistemApi::Task SistemApi::sistemHazirla()
{
    return post(kModule, QStringLiteral("ilk-kullanim-hazirla"));
}

SistemApi::Task SistemApi::okunmayanDuyuruAl()
{
    return get(kModule, QStringLiteral("okunmayan-duyurular"));
}

SistemApi::Task SistemApi::duyuruOkundu(QString id)
{
    return post(kModule, QStringLiteral("duyuru-okundu"), QJsonObject{{QStringLiteral("id"), id}});
}

// Reads with a fixed "type" filter and no paging, unlike ciktiTasarimlari(), which pages through
// another endpoint without a filter.
SistemApi::Task SistemApi::baskiTasarim()
{
    return get(kModule, QStringLiteral("cikti-tasarim-liste"),
               {{QStringLiteral("type"), QStringLiteral("sistem")}});
}

SistemApi::Task SistemApi::ciktiTasarimlari(int limit, int skip)
{
    return get(kModule, QStringLiteral("cikti-tasarimlari"), page(limit, skip));
}

SistemApi::Task SistemApi::ciktiTasarimKaydet(QString name, core::OrderedJsonObject tasarim)
{
    return postOrdered(kModule, QStringLiteral("cikti-tasarim-kaydet"), design(name, tasarim));
}

// The id goes in the path alone; the body is the same as for a new design, so name and design are
// both sent even when just one of them changed.
SistemApi::Task SistemApi::ciktiTasarimGuncelle(QString id, QString name,
                                                core::OrderedJsonObject tasarim)
{
    return patchOrdered(kModule, QStringLiteral("cikti-tasarim-guncelle/") + id,
                        design(name, tasarim));
}

SistemApi::Task SistemApi::tasarimCustomAlanlar()
{
    return get(kModule, QStringLiteral("cikti-custom-fields"));
}

// The staff lists differ in their endpoint alone. The branch is added to the paging query without
// a check, so an empty one still appears as a key: staffList("apiler", "", 20, 0) sends branch,
// limit 20 and skip 0.
SistemApi::Task SistemApi::staffList(QString endpoint, QString branch, int limit, int skip)
{
    QJsonObject query = page(limit, skip);
    query.insert(QStringLiteral("branch"), branch);
    return get(kModule, endpoint, query);
}

SistemApi::Task SistemApi::adminler(QString branch, int limit, int skip)
{
    return staffList(QStringLiteral("adminler"), branch, limit, skip);
}

SistemApi::Task SistemApi::apiler(QString branch, int limit, int skip)
{
    return staffList(QStringLiteral("apiler"), branch, limit, skip);
}

SistemApi::Task SistemApi::kasiyerler(QString branch, int limit, int skip)
{
    return staffList(QStringLiteral("kasiyerler"), branch, limit, skip);
}

SistemApi::Task SistemApi::panelYetkilileri(QString branch, int limit, int skip)
{
    return staffList(QStringLiteral("panel-yetkilileri"), branch, limit, skip);
}

SistemApi::Task SistemApi::personeller(QString branch, int limit, int skip)
{
    return staffList(QStringLiteral("personeller"), branch, limit, skip);
}

SistemApi::Task SistemApi::antrenorler(QString branch, int limit, int skip)
{
    return staffList(QStringLiteral("antrenorler"), branch, limit, skip);
}

SistemApi::Task SistemApi::yetkiSablonlari()
{
    return get(kModule, QStringLiteral("yetki-gruplari"));
}

SistemApi::Task SistemApi::yetkiSablonKaydet(QString name, QString userId)
{
    // The user goes in the path, the template's name in the body.
    return post(kModule, QStringLiteral("yetki-sablon-kaydet/") + userId,
                QJsonObject{{QStringLiteral("name"), name}});
}

SistemApi::Task SistemApi::yetkiSablonSil(QString templateId)
{
    return del(kModule, QStringLiteral("yetki-sablon-sil/") + templateId);
}

// The template comes first in the parameters and is sent as "sablonId". Both ids are plain
// strings, so swapped arguments compile without a warning.
SistemApi::Task SistemApi::sablondaYetkiTanimla(QString templateId, QString userId)
{
    // Both ids travel in the body here.
    return post(
        kModule, QStringLiteral("sablondan-yetki-tanimla"),
        QJsonObject{{QStringLiteral("userId"), userId}, {QStringLiteral("sablonId"), templateId}});
}

// Takes a user id, whereas yetkiSablonSil() takes a template id; both go at the end of a del path.
SistemApi::Task SistemApi::tumYekileriKaldir(QString userId)
{
    return del(kModule, QStringLiteral("tum-yetkileri-kaldir/") + userId);
}

SistemApi::Task SistemApi::personelYetkiTasi(QString staffId)
{
    return post(kModule, QStringLiteral("personel-yetki-v3-tasi"),
                QJsonObject{{QStringLiteral("staffId"), staffId}});
}

SistemApi::Task SistemApi::triggerApiBilgileriAl()
{
    return get(kModule, QStringLiteral("trigger-api-bilgileri-al"));
}

// Token comes before url in the parameters; both are strings, so the compiler does not catch a
// swap. All three values are sent on each call, so a caller that only flips the flag has to pass
// the current token and url too.
SistemApi::Task SistemApi::triggerapiBilgileriGuncelle(bool isActive, QString token, QString url)
{
    return post(kModule, QStringLiteral("trigger-api-bilgi-guncelle"),
                QJsonObject{{QStringLiteral("url"), url},
                            {QStringLiteral("token"), token},
                            {QStringLiteral("isActive"), isActive}});
}

SistemApi::Task SistemApi::rfidBosalt(QString rfidNo)
{
    return post(kModule, QStringLiteral("rfid-bosalt"),
                QJsonObject{{QStringLiteral("rfidNo"), rfidNo}});
}

SistemApi::Task SistemApi::getAllSistemAyar()
{
    return get(kModule, QStringLiteral("tum-sistem-ayarlari"));
}

// The value stays a QJsonValue so that its JSON type reaches the body: a flag is sent as true, not
// as the text "true". Nothing here compares it with `type`; the caller keeps the two in agreement.
SistemApi::Task SistemApi::updateSistemConfig(QString code, QString type, QJsonValue value)
{
    return patch(kModule, QStringLiteral("sistem-ayar-guncelle"),
                 QJsonObject{{QStringLiteral("code"), code},
                             {QStringLiteral("type"), type},
                             {QStringLiteral("value"), value}});
}

} // namespace shell
