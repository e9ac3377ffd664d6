#pragma once

// The training plan document as the plan editor, the member plan list, the new-plan dialog and
// the template lists read and write it: the three value lists, the request bodies (row, order,
// plan information, creation, template), the read-only rule, the reorder index rule, plan length
// and progress on an injected clock, the template search and paging, the template-to-form fill,
// and the chips the cards show. Everything here is a plain function of its arguments.

#include "core/model/ordered_json.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace antreman {

//! One entry of a value list: the stored value and the label a drop-down shows.
struct PlanChoice
{
    QString objectId;
    QString name;
    bool operator==(const PlanChoice &) const = default;
};

//! "hepsi", "kadin", "erkek", labelled with their translations (taken when called).
QList<PlanChoice> cinsiyetList();
//! "kolay", "orta", "zor", labelled as they stand.
QList<PlanChoice> seviyeList();
//! The six goals; the stored values of the first three have a blank, their labels an underscore.
QList<PlanChoice> hedefList();
//! The entry of `list` whose value is `value`; none for an absent or unknown value.
std::optional<PlanChoice> findChoice(const QList<PlanChoice> &list, const QString &value);

//! A whole number typed with blanks around it (" 4 " is 4); none for an empty text, a fraction
//! ("4.5", "4,5"), letters or a number too large for a count.
std::optional<qint64> readWholeNumber(const QString &text);

//! The eight row inputs of the exercise dialogs, as typed.
struct RowInputs
{
    QString setSayisi;
    QString tekrarSayisi;
    QString sure{};
    QString agirlik{};
    QString hiz{};
    QString egim{};
    QString zorluk{};
    QString mola{};
};

//! A row body, or the translation key of the first thing that keeps it from being sent.
struct RowBodyResult
{
    core::OrderedJsonObject body;
    //! "sure_girin", "set_sayisi_girin", "tekrar_sayisi_girin" or "set_sayisi_tam_sayi";
    //! empty when the body can be sent.
    QString refusal;
};
//! The row body for the exercise `hareketId` (timed or not) placed at `sira` (1-based): a timed
//! row carries "sure" and never sets or repetitions; blank optional values are left out; every
//! text goes trimmed; the sets must be a whole number of at least 1.
RowBodyResult rowBody(const QString &hareketId, bool timed, const RowInputs &inputs, qint64 sira);
//! The inputs an edit starts from: each row value's text form, empty when absent.
RowInputs rowInputsOf(const QJsonObject &row);

//! {"rows": [{id: 1}, {id: 2}, ...]} in the order of `rowIds`; an empty day gives an empty list.
core::OrderedJsonObject orderBody(const QStringList &rowIds);
//! Where a row dragged from `from` to the gap before `to` (both 0-based, `to` counted as if the
//! row were still in place, `count` rows) ends: one less when it moves down. Clamped to the
//! list; none when the row does not move.
std::optional<int> reorderTarget(int from, int to, int count);

//! A member plan needs a level and a goal; a template also a gender.
bool isPlanReadOnly(bool isProfile, const std::optional<PlanChoice> &seviye,
                    const std::optional<PlanChoice> &hedef,
                    const std::optional<PlanChoice> &cinsiyet);

//! The plan information body, or a refusal key: "tum_alanlari_doldurun" when a choice or a text
//! is missing (the gender only for templates), "haftada_kac_gun_1_7" when the days are not a
//! whole number from 1 to 7.
struct InfoBodyResult
{
    core::OrderedJsonObject body;
    QString refusal;
};
InfoBodyResult planInfoBody(bool isProfile, const QString &name, const QString &days,
                            const std::optional<PlanChoice> &seviye,
                            const std::optional<PlanChoice> &hedef,
                            const std::optional<PlanChoice> &cinsiyet);

//! A date of a plan record read as local time; none when absent or unreadable.
std::optional<QDateTime> planDate(const QJsonObject &plan, const QString &key);
//! Whole 24-hour days from `from` to `to`, truncated toward zero.
qint64 wholeDaysBetween(const QDateTime &from, const QDateTime &to);
//! The plan's length in days: 0 without both dates, else the whole days between them plus one.
qint64 planLength(const QJsonObject &plan);
//! Finished: the plan has an end and it lies before `now`.
bool isPlanFinished(const QJsonObject &plan, const QDateTime &now);

//! The progress of an active plan.
struct PlanProgress
{
    int percent = 0;
    QColor color;
};
//! None without both dates or when the plan lasts no whole day; else the elapsed share of the
//! whole days, clamped to 0..100 and rounded: green below 40, amber to 74, red from 75.
std::optional<PlanProgress> planProgress(const QJsonObject &plan, const QDateTime &now);
//! The end label of a finished plan: "bugun_bitti" on the day it ended, else "<n> " followed by
//! the translation of "gun_once_bitti".
QString endedText(const QJsonObject &plan, const QDateTime &now);

//! The active and finished plans, each in the server's order.
struct PlanTabs
{
    QList<QJsonObject> aktif;
    QList<QJsonObject> biten;
};
PlanTabs splitPlans(const QList<QJsonObject> &plans, const QDateTime &now);

//! A chip of a card: Material icon, colour, text.
struct PlanCardChip
{
    QString icon;
    QColor color;
    QString text;
};
//! The goal and level chips of the member plan list; none for a value it does not know, the
//! grey "belirtilmemis" for an absent one.
std::optional<PlanCardChip> listGoalChip(const QJsonObject &plan);
std::optional<PlanCardChip> listLevelChip(const QJsonObject &plan);
//! The value chips of an exercise row card, in order (duration, or sets and repetitions; weight,
//! speed, incline, difficulty value, rest).
QList<PlanCardChip> rowValueChips(const QJsonObject &row);

//! The exercise's picture: the first non-empty "resimler" entry, else "imageUrl"; empty for none.
QString exercisePicture(const QJsonObject &exercise);
//! The difficulty badge of "zorlukSeviyesi"; none when it is empty.
std::optional<PlanCardChip> difficultyBadge(const QString &zorlukSeviyesi);

//! The templates whose name, description, goal or level holds `typed` (in lower case, not
//! trimmed); all of them when `typed` is blank.
QList<QJsonObject> searchTemplates(const QList<QJsonObject> &templates, const QString &typed);
//! Seven template cards to a page.
inline constexpr int kTemplatePageSize = 7;
int templatePageCount(int shown);
//! The first index and count of page `page` of `shown` templates.
QPair<int, int> templatePage(int shown, int page);

//! What choosing a template writes into the new-plan form: the goal and the level (the first
//! entry when the template's value is unknown), the days and the description, each only when
//! the template has one.
struct TemplateFill
{
    std::optional<PlanChoice> hedef;
    std::optional<PlanChoice> seviye;
    std::optional<QString> haftadaKacGun;
    std::optional<QString> description;
};
TemplateFill templateFill(const QJsonObject &sablon);

//! The new-plan form as typed.
struct NewPlanForm
{
    QString name;
    QString yas;
    QString haftadaKacGun;
    QString description;
    std::optional<PlanChoice> seviye;
    std::optional<PlanChoice> hedef;
    std::optional<QDate> startDate;
    std::optional<QDate> expiryDate;
    bool bel = false;
    bool diz = false;
    bool omuz = false;
    bool kalp = false;
    bool hamile = false;
    std::optional<QString> sablonPlanId;
};
//! The creation body, or the key of the first refusal: "plan_adi_girin", "yas_girin",
//! "yas_tam_sayi", "tum_alanlari_doldurun", "haftada_kac_gun_girin", "haftada_kac_gun_1_7",
//! "tarih_secin", "baslangic_bitisten_sonra".
struct NewPlanBody
{
    core::OrderedJsonObject body;
    QString refusal;
};
NewPlanBody newPlanBody(const NewPlanForm &form, bool isWoman);
//! A date as the creation body writes it: local midnight, milliseconds, no zone.
QString planDayText(const QDate &date);

//! The new-template body, or "tum_alanlari_doldurun" / "haftada_kac_gun_1_7".
InfoBodyResult templateBody(const QString &name, const QString &days,
                            const std::optional<PlanChoice> &cinsiyet,
                            const std::optional<PlanChoice> &seviye,
                            const std::optional<PlanChoice> &hedef);

} // namespace antreman
