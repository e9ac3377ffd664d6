#pragma once

// The state of the package form: the choice lists of the prepare reply, the stored package being
// changed (if any), every input, switch, choice and selection, the checks before a save and the
// save itself. The JSON forms of all of it are model/package_record.h's; this class only keeps
// the values, talks to the catalogue client and raises the form's notices.
//
// The text inputs are widget::TextController objects owned by the notifier, so that the page's
// fields and the state share one text; everything else is plain public state that the page
// changes through the setters below (which notify) or directly followed by notifyListeners().

#include "core/model/ordered_json.h"
#include "core/model/rest_result.h"
#include "core/page/base_notifier.h"
#include "module/abonelik/model/package_record.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace widget {
class TextController;
}

namespace abonelik {

class AbonelikApi;

//! The first and last of the rule sections whose visibility shownFormSections decides.
inline constexpr int kFirstRuleSection = 6;
inline constexpr int kLastRuleSection = 22;

//! The sections 6 to 22 of the package form that show for these switches, ascending: the
//! session and turnstile rules (6 to 12) only for a session package and each under the switches
//! it depends on, the freeze counts (16) while the package can be frozen, the device grid (22)
//! while device control is on, every other section always. A hidden section keeps its values.
QList<int> shownFormSections(const PackageSwitches &switches);

//! Rows inside a section that come and go with a switch.
enum class FormRow {
    RandevuGunleriKredisizGec, //!< section 12, indented: while a turnstile entry deducts a session
    GunTekKullanim,            //!< section 12: the same
    KullanimdanSonraSerbest,   //!< section 12: and single use per day is on
    AileKullaniciSayisi,       //!< section 20: the family member count, for a family package
    KampanyasizFiyat,          //!< section 30: the price without campaign, while sold online
    SinirsizHizmetBasligi,     //!< section 13: the second title line, for a time package
};
//! Whether a row shows for these switches (a row of a hidden section never does).
bool isFormRowShown(FormRow row, const PackageSwitches &switches);

//! `PaketOlusturNotifier`: the package form's state, for a new package or a stored one.
class PaketOlusturNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! The catalogue calls: the notifier's own AbonelikApi unless a test replaces them.
    struct Calls
    {
        std::function<QCoro::Task<core::RestResult>()> prepare{};
        std::function<QCoro::Task<core::RestResult>(QString packageId)> prepareUpdate{};
        std::function<QCoro::Task<core::RestResult>(core::OrderedJsonObject body)> create{};
        std::function<QCoro::Task<core::RestResult>(QString packageId,
                                                    core::OrderedJsonObject body)>
            update{};
    };
    //! A notice: its text and whether it reports a failure (a red snack bar) or a success (the
    //! theme's primary colour). Neither stays on screen.
    using MessageCallback = std::function<void(const QString &text, bool isError)>;

    explicit PaketOlusturNotifier(QObject *parent = nullptr);
    ~PaketOlusturNotifier() override;

    //! Takes the page's inputs: the stored package to change (none: a new one) and, for a new
    //! package, whether it is a session package. A new session package starts as kind "seans"
    //! with isPt and isStudio on and isGym off, any other new package as "abonelik" with only
    //! isGym on. The floor price starts at "0"; the trainer commission, family member count,
    //! display order and session duration blank. Notifies nobody.
    void init(std::optional<QJsonObject> packet, bool isCreditable);
    //! Loads the choice lists (and, for a change, the stored package) once; a call while a load
    //! runs returns at once. A failure shows the server's message, or "bir_hata_oldu", and
    //! leaves the lists as they were. Never throws.
    QCoro::Task<> fetch();
    //! Reads a stored package into the form by the package record's rules, against the lists
    //! loaded so far, and notifies. A key that does not read stops the reading there (the keys
    //! before it stay) and shows "Paket verileri yüklenirken hata: " with the reason; false then.
    bool initPacketDataFromApi(const QJsonObject &packet);
    //! Reads the weekly entry hours of a stored "data" into the window inputs and switches.
    void loadTimeLimitDataFromApi(const QJsonValue &data);
    //! The "data" object of the bodies, built from the window inputs and switches.
    core::OrderedJsonObject getTimeLimitData() const;
    //! Checks the form and shows the first failure as an error notice: a blank name, for a new
    //! package a blank price or one not above zero, no category, then any number input that
    //! does not read (named in the notice). True when everything passed.
    bool validateForm();
    //! Checks, then sends the create or the update body. True when the server accepted it (the
    //! success notice is shown); a refusal or an error shows its message, keeps every value and
    //! gives false. Never throws.
    QCoro::Task<bool> savePacket();

    //! The stored package being changed; none for a new package.
    const std::optional<QJsonObject> &packet() const { return m_packet; }
    //! A stored package is being changed (no price input, the update body).
    bool isEditing() const { return m_packet.has_value(); }

    //! The text input of one text or number key, e.g. `textInput(&PackageTexts::name)`. The
    //! window times have their own (windowStartInput, windowExpiryInput).
    widget::TextController *textInput(QString PackageTexts::*field) const;
    //! The start time input of a window: 0 for every day ("all"), 1 to 7 for Monday to Sunday.
    widget::TextController *windowStartInput(int window) const;
    //! The end time input of a window (as windowStartInput).
    widget::TextController *windowExpiryInput(int window) const;

    //! Everything the form holds, as values (the texts taken from the inputs).
    PackageForm form() const;
    //! Puts the values into the form (the texts into the inputs); notifies nobody.
    void applyForm(const PackageForm &form);

    //! Stores a switch and notifies. Changing `dondurulabilir` either way also turns
    //! `aboneDondurabilir` off.
    void setSwitch(bool PackageSwitches::*flag, bool on);

    //! `v1Turnikeler` followed by `v2Turnikeler`.
    QList<QJsonObject> getAllDevices() const { return lists.allDevices(); }
    //! A device's "nameSurname", else its "name", else "Bilinmeyen Cihaz".
    static QString getDeviceName(const QJsonObject &device);

    // The three selections: toggle removes a chosen id or appends a new one; select all
    // chooses every entry of the source in its order; clear all chooses none. Each notifies.
    void toggleDevice(const QString &id);
    void selectAllDevices();
    void clearAllDevices();
    void toggleHizmet(const QString &id);
    void selectAllHizmetler();
    void clearAllHizmetler();
    void toggleGroup(const QString &id);
    void selectAllGroups();
    void clearAllGroups();

    //! Where notices go; while unset (no page yet, or the page is gone) they are dropped.
    void setMessageCallback(MessageCallback callback) { m_message = std::move(callback); }
    void setCalls(Calls calls) { m_calls = std::move(calls); }

    //! The package kind sent in both bodies.
    QString type = kTypeAbonelik;
    PackageSwitches switches;
    PackageChoices choices;
    WindowSwitches windows;
    //! The choice lists of the prepare reply.
    PackageLists lists;
    QStringList deviceIdList;
    QStringList hizmetIdList;
    //! Selectable package groups ("objectId", "name"). No reply fills them yet, and no body
    //! carries the choice: the section stays empty until the server offers groups.
    QList<QJsonObject> packetGroups;
    QStringList selectedGroupIds;

signals:
    //! A notice was raised (also when no page shows it).
    void messageRaised(const QString &text, bool isError);

private:
    void showError(const QString &text);
    void showSuccessMessage(const QString &text);

    std::unique_ptr<AbonelikApi> m_api;
    Calls m_calls;
    MessageCallback m_message;
    std::optional<QJsonObject> m_packet;
    //! Carried from the stored package to the update body (PackageForm::saleLimits).
    QJsonObject m_saleLimits;
    //! One per PackageTexts number or text field, in the order of the field table.
    std::array<widget::TextController *, 16> m_texts{};
    std::array<widget::TextController *, 8> m_windowStarts{};
    std::array<widget::TextController *, 8> m_windowExpiries{};
    bool m_fetching = false;
};

} // namespace abonelik
