#pragma once

// The catalogue package ("GymPackets") as the package form exchanges it with the server: the
// choice lists of the two prepare replies, the stored package read into the form's values, and
// the create and update bodies written from them. Plain functions over plain values; the form
// state (notifier/package_form_state.h) keeps these values and calls them.
//
// Reading keeps what it cannot check: a text input keeps its text when the key is absent, a
// choice is kept only when its list names it, a device or service only when listed. Writing
// never guesses a number: the form's texts are first read by readPackageNumbers, which names
// the first input that does not read, and only read numbers reach a body.

#include "core/model/ordered_json.h"
#include "core/money/money.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace abonelik {

//! Package kind of a new session (credit) package.
inline const QString kTypeSeans = QStringLiteral("seans");
//! Package kind of every other new package (time based).
inline const QString kTypeAbonelik = QStringLiteral("abonelik");

//! The choice lists of a prepare reply, each a list of records with an "objectId".
struct PackageLists
{
    QList<QJsonObject> kategoriler;  //!< categories: "name"
    QList<QJsonObject> subeler;      //!< branches: "branchName"
    QList<QJsonObject> sozlesmeler;  //!< contract templates: "name"
    QList<QJsonObject> allPackets;   //!< packages to give as gifts: "name"
    QList<QJsonObject> hizmetler;    //!< services: "name"
    QList<QJsonObject> v1Turnikeler; //!< turnstiles of the first family: "nameSurname" or "name"
    QList<QJsonObject> v2Turnikeler; //!< turnstiles of the second family

    //! `v1Turnikeler` followed by `v2Turnikeler`.
    QList<QJsonObject> allDevices() const;
};

//! Replaces each list that the reply's result map carries as an array, in the order
//! v1Turnikeler, v2Turnikeler, hizmetler, allPackets, kategoriler, subeler, sozlesmeler. An
//! absent, null or non-array key leaves its list as it was; entries that are no object are
//! skipped.
void readPrepareLists(const QJsonObject &result, PackageLists &lists);

//! Whether `list` has an entry whose "objectId" is `id`.
bool listNames(const QList<QJsonObject> &list, const QString &id);

//! The text inputs of the form, one per text or number key of the package.
struct PackageTexts
{
    QString name;
    QString price;
    QString oldPrice;
    QString expiryDateLimit;
    QString seansCredit;
    QString seansDuration;
    QString dondurmaHakki;
    QString dondurmaHakkiGunSayisi;
    QString aileKullaniciSayisi;
    QString sira;
    QString antrenorCommission;
    QString antrenorSeansHakedis;
    QString maxSeansIptalHakki;
    //! In hours; stored in minutes.
    QString seansIptalSureLimiti;
    QString sinirliGecisSuresi;
    QString dipFiyat;
    //! "HH:mm" texts of the weekly windows: index 0 the window of every day ("all"), 1 to 7 the
    //! days "d_1" (Monday) to "d_7" (Sunday).
    std::array<QString, 8> windowStart{};
    std::array<QString, 8> windowExpiry{};

    bool operator==(const PackageTexts &) const = default;
};

//! The switches of the form, one per boolean key of the package; a new package has only isGym.
struct PackageSwitches
{
    bool aySonuSinirla = false;
    bool isPt = false;
    bool isStudio = false;
    bool isGym = true;
    bool isSchool = false;
    bool isCreditable = false;
    bool singleCoach = false;
    bool multiCoach = false;
    bool dondurulabilir = false;
    bool iptaledilebilir = false;
    bool transferable = false;
    bool kredisizPaketSuresinceGecir = false;
    bool seanslariIptalEdilebilir = false;
    bool gunTekKullanim = false;
    bool kullanimdanSonraSerbest = false;
    bool mazeretsizMazeretHakkiKullan = false;
    bool decreaseCredit = false;
    bool seansliAktifkenSerbestGecir = false;
    bool randevuSaatiDisindaEngelle = false;
    bool randevuGunleriKredisizGec = false;
    bool sinirliSureliGecisPaketi = false;
    bool ailePaketi = false;
    bool aboneDondurabilir = false;
    bool mobilDondurmaBoz = false;
    bool dondurmaBozHakIade = false;
    bool deviceSelectActive = false;
    bool forcedPacketGroup = false;
    bool blockSale = false;
    bool onlineSale = false;

    bool operator==(const PackageSwitches &) const = default;
};

//! The switches of one weekday's entry window.
struct DayWindowSwitches
{
    //! Not edited by the form; written back as read.
    bool block = false;
    bool status = false;
    //! Leaving after the window's end is refused.
    bool cikisEngel = false;

    bool operator==(const DayWindowSwitches &) const = default;
};

//! The switches of the weekly entry hours ("data"."passlimit"); the times are PackageTexts'.
struct WindowSwitches
{
    bool enable = false;
    //! The window of every day is used.
    bool allStatus = false;
    //! "d_1" (Monday) to "d_7" (Sunday).
    std::array<DayWindowSwitches, 7> days{};

    bool operator==(const WindowSwitches &) const = default;
};

//! The single choices of the form: an id, or none.
struct PackageChoices
{
    std::optional<QString> categoryId;
    //! None: every branch.
    std::optional<QString> branch;
    std::optional<QString> sozlesmeId;
    std::optional<QString> hediyePaket;
    std::optional<QString> hediyePaket2;

    bool operator==(const PackageChoices &) const = default;
};

//! Everything the package form edits, as values.
struct PackageForm
{
    //! The package kind: kTypeSeans or kTypeAbonelik for a new package, the stored text for a
    //! stored one.
    QString type = kTypeAbonelik;
    PackageTexts texts;
    PackageSwitches switches;
    PackageChoices choices;
    QStringList deviceIdList;
    QStringList hizmetIdList;
    WindowSwitches windows;
    //! The stored "saleLimit", "salesStartDate" and "salesExpiryDate" (those present): the form
    //! shows none of them, and an update sends them back as they were.
    QJsonObject saleLimits;

    bool operator==(const PackageForm &) const = default;
};

//! Why a stored package could not be read: the key it stopped at and a text for the user.
struct PackageReadError
{
    QString key;
    QString message;
};

//! Reads a stored package into `form`, key by key in a fixed order, checking choices, devices
//! and services against `lists` (which must be loaded first). A flag that holds something other
//! than a boolean (null counts as false) or a cancellation limit that is not a whole number of
//! minutes stops the reading there: the keys before it stay read and the error names the key.
std::optional<PackageReadError> readStoredPackage(const QJsonObject &packet,
                                                  const PackageLists &lists, PackageForm &form);

//! Reads "passlimit" of a stored "data" into the window switches and times. Nothing is read when
//! "passlimit" is absent or its "enable" is not true; a day whose "status" is not true keeps its
//! times and its exit switch, but its "block" is read.
void readPassLimit(const QJsonValue &data, PackageForm &form);

//! The "data" object of both bodies: {"passlimit": {"enable", "all", "d_1" ... "d_7"}} from the
//! form, times trimmed, the "cikisEngel" of "all" always false.
core::OrderedJsonObject passLimitData(const PackageForm &form);

//! The numbers of a form, read from its texts. None is a blank input.
struct PackageNumbers
{
    std::optional<core::Money> price;
    std::optional<core::Money> oldPrice;
    std::optional<core::Money> dipFiyat;
    std::optional<qint64> sira;
    std::optional<qint64> expiryDateLimit;
    std::optional<qint64> seansCredit;
    std::optional<qint64> seansDuration;
    std::optional<qint64> maxSeansIptalHakki;
    //! In minutes.
    std::optional<qint64> seansIptalSureLimiti;
    std::optional<qint64> sinirliGecisSuresi;
    std::optional<qint64> dondurmaHakki;
    std::optional<qint64> dondurmaHakkiGunSayisi;
    std::optional<qint64> aileKullaniciSayisi;
    std::optional<double> antrenorCommission;
    std::optional<double> antrenorSeansHakedis;
};

//! The numbers of the form's texts, or the key of the first text input (in the form's order)
//! that is not blank and does not read as its kind of number: an amount for "price",
//! "oldPrice" and "dipFiyat", a whole number for counts, days, "sira" and the limits, hours for
//! "seansIptalSureLimiti", a real number for the trainer's commission and earning. `price` is
//! checked only when `withPrice` (a new package; an update carries no price).
struct NumberReading
{
    PackageNumbers numbers;
    //! The first input that does not read; the numbers are incomplete then.
    std::optional<QString> unreadableKey;
};
NumberReading readPackageNumbers(const PackageTexts &texts, bool withPrice);

//! The body of a new package: the fixed keys always, then each optional key only when it has a
//! value (a blank number, no choice and an empty id list leave the key out), "data" last. A
//! blank price is 0, a blank floor price 0 and a blank display order 99.
core::OrderedJsonObject packageCreateBody(const PackageForm &form, const PackageNumbers &numbers);

//! The body of a change: blank numbers as null, no category or contract as "", no branch as
//! null, empty id lists as []; no price (the price has its own call). The last five keys
//! (family member count, limited pass duration, both gift packages, price without campaign)
//! are null when blank or not chosen, so that clearing them on the form clears them on the
//! server. The stored sale limits are sent back as they were, and only when the stored package
//! had them.
core::OrderedJsonObject packageUpdateBody(const PackageForm &form, const PackageNumbers &numbers);

} // namespace abonelik
