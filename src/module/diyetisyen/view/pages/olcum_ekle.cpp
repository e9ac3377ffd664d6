/*
 * Builds and sends the body measurement form. One table, oeSections(), drives both the
 * constructor, which makes a line edit per entry and files it in m_fields, and body(), which reads
 * the same edits back into JSON, so an input added there is shown and sent without further code.
 * The date is kept apart in m_date. The mass index is worked out by olcumBmi() for the label while
 * typing and once more for the body. save() checks height and weight, shows the loading page,
 * waits for the add or update call and then closes the page or returns to the entries.
 */
#include "module/diyetisyen/view/pages/olcum_ekle.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/diyetisyen/model/plan_rules.h"
#include "module/diyetisyen/view/pages/diyetisyen_view_parts.h"
#include "module/diyetisyen/view/profile/plan_form_view.h"
#include "page/message_dialog.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/display/page_parts.h"
#include "widget/input/s_date_input.h"
#include "widget/model/text_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace diyetisyen {

using core::Lang;

namespace {

// One input of the form. The two names are kept apart because they differ for some entries:
// `gogusAlt` is stored as `gogus_alt`, and `metebolizmaYasi` is `metebolizmaYasi` in both but
// still passes through both roles.
struct OeField
{
    // Used three ways: the key in m_fields, the translation key of the label and the end of the
    // edit's object name (`olcum_boy`).
    const char *key;
    // The field of the server's record, read to prefill the edit and written again by body().
    const char *jsonKey;
    // Shown in brackets after the label; an empty unit leaves the brackets out. It is not sent.
    const char *unit;
};

// The inputs by section, in the form's order.
const QList<QPair<const char *, QList<OeField>>> &oeSections()
{
    // `boy`, `kilo` and the section `temel_olcumler` are looked up by name elsewhere in this file
    // and the results are used without a null check, so renaming or removing them here breaks the
    // constructor, body() and save().
    static const QList<QPair<const char *, QList<OeField>>> sections{
        {"temel_olcumler", {{"boy", "boy", "cm"}, {"kilo", "kilo", "kg"}}},
        {"ust_vucut",
         {{"solKol", "solKol", "cm"}, {"sagKol", "sagKol", "cm"}, {"omuz", "omuz", "cm"},
          {"gogus", "gogus", "cm"}, {"gogusAlt", "gogus_alt", "cm"}}},
        {"orta_vucut",
         {{"bel", "bel", "cm"}, {"karin", "karin", "cm"}, {"kalca", "kalca", "cm"}, {"basen", "basen", "cm"}}},
        {"alt_vucut",
         {{"solUstBacak", "solUstBacak", "cm"}, {"sagUstBacak", "sagUstBacak", "cm"},
          {"solBaldir", "solBaldir", "cm"}, {"sagBaldir", "sagBaldir", "cm"}}},
        {"vucut_kompozisyonu",
         {{"yagOran", "yagOran", "%"}, {"kasOran", "kasOran", "%"}, {"suOran", "suOran", "%"},
          {"icOrganYagi", "icOrganYagi", ""}, {"kemikKutlesi", "kemikKutlesi", "kg"},
          {"metebolizmaYasi", "metebolizmaYasi", ""}}},
        {"ek_bilgiler", {{"fizikselAktivite", "fizikselAktivite", ""}}},
    };
    // The one static list is handed out by reference, so the pointers and entries a caller walks
    // through stay valid for the whole run.
    return sections;
}

// Reads with the C locale whatever the user's language is: " 72.5 " gives 72.5, while "72,5" gives
// none. The finite check is needed because the parser also accepts words such as "inf" and "nan"
// as numbers.
std::optional<double> oePointNumber(const QString &text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

} // namespace

std::optional<QString> olcumBmi(const QString &height, const QString &weight)
{
    if (height.trimmed().isEmpty() || weight.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<double> h = oePointNumber(height);
    const std::optional<double> w = oePointNumber(weight);
    // A height of 0 would divide by zero, and a negative one would vanish in the square and give a
    // believable result, so both end here.
    if (!h || !w || *h <= 0)
        return std::nullopt;
    const double metres = *h / 100.0;
    return fixedText(*w / (metres * metres), 1);
}

// Builds the form once; later changes go through the edits, m_date and the stacked widget's page.
// `olcum` decides between correcting and recording for the page's whole life.
OlcumEkle::OlcumEkle(core::ServerRecord member, std::optional<OlcumModel> olcum,
                     std::optional<QDateTime> firstDate, std::optional<QDateTime> lastDate,
                     QWidget *parent)
    : QWidget(parent)
    , m_member(std::move(member))
    , m_olcum(std::move(olcum))
{
    setObjectName(QStringLiteral("olcumEkle"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // A corrected measurement starts from its own date. For a new one m_date stays empty until a
    // date is picked, and body() then takes the moment of saving.
    if (m_olcum)
        m_date = m_olcum->olcumTarih();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    auto *scroll = new QScrollArea(m_stack);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 12, 16, 16);

    auto *controller = new widget::TextController(
        m_date ? m_date->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) : QString(), this);
    widget::SDateInput::Options dateOptions;
    dateOptions.controller = controller;
    const QDateTime now = QDateTime::currentDateTime();
    // The bounds are fixed when the page opens: opened on the 15th at noon without bounds, it
    // offers the 8th at noon up to the 15th at noon.
    dateOptions.firstDate = firstDate.value_or(now.addDays(-7));
    dateOptions.lastDate = lastDate.value_or(now);
    QPointer<OlcumEkle> self(this);
    // An invalid pick leaves the earlier date in place. The QPointer covers a callback that
    // arrives after the page is gone.
    auto *date = new widget::SDateInput([self](const QDateTime &picked) {
        if (self && picked.isValid())
            self->m_date = picked;
    }, dateOptions);
    date->setObjectName(QStringLiteral("olcumTarih"));
    column->addWidget(planSectionCard(Lang::txt(QStringLiteral("olcum_tarihi")), QStringLiteral("event"),
                                      {date}));
    for (const auto &section : oeSections()) {
        QList<QWidget *> inputs;
        for (const OeField &entry : section.second) {
            const QString key = QString::fromLatin1(entry.key);
            // This just marks the label as required; the check that stops a save is in save().
            const bool required = key == QLatin1StringView("boy") || key == QLatin1StringView("kilo");
            auto *edit = new QLineEdit;
            edit->setObjectName(QStringLiteral("olcum_") + key);
            // The stored value is looked up by the record's name, while the edit is filed under
            // the form's own key below.
            if (m_olcum)
                edit->setText(m_olcum->plainText(QString::fromLatin1(entry.jsonKey)));
            const QString unit = QString::fromLatin1(entry.unit);
            const QString label = Lang::txt(key) + (unit.isEmpty() ? QString() : QStringLiteral(" (") + unit + u')');
            m_fields.insert(key, edit);
            inputs.append(planLabelled(label, required, edit));
        }
        // The index label stands in the same card as the height and weight it depends on. m_bmi is
        // set nowhere else, and updateBmi writes to it without a null check.
        if (QLatin1StringView(section.first) == QLatin1StringView("temel_olcumler")) {
            m_bmi = widget::textLabel(QString(), 22, true, colors.primary, nullptr);
            m_bmi->setObjectName(QStringLiteral("olcumBmi"));
            inputs.append(planLabelled(Lang::txt(QStringLiteral("bmi")), false, m_bmi));
        }
        column->addWidget(planSectionCard(Lang::txt(QString::fromLatin1(section.first)), QString(), inputs));
    }
    auto *notes = new QLineEdit;
    notes->setObjectName(QStringLiteral("olcum_aciklama"));
    if (m_olcum)
        notes->setText(m_olcum->description());
    m_fields.insert(QStringLiteral("aciklama"), notes);
    column->addWidget(planSectionCard(Lang::txt(QStringLiteral("aciklama")), QStringLiteral("notes"),
                                      {planLabelled(Lang::txt(QStringLiteral("aciklama")), false, notes)}));
    // Recomputes the label from both edits, whichever of them changed; until both hold usable
    // numbers the label shows a fixed text in place of a value.
    const auto updateBmi = [self] {
        if (!self)
            return;
        self->m_bmi->setText(olcumBmi(self->m_fields.value(QStringLiteral("boy"))->text(),
                                      self->m_fields.value(QStringLiteral("kilo"))->text())
                                 .value_or(QStringLiteral("Hesaplanacak")));
    };
    connect(m_fields.value(QStringLiteral("boy")), &QLineEdit::textChanged, this, updateBmi);
    connect(m_fields.value(QStringLiteral("kilo")), &QLineEdit::textChanged, this, updateBmi);
    // The edits were prefilled before the signals were connected, so this first call is what shows
    // the index of a measurement opened for correction.
    updateBmi();

    widget::SButton::Options options;
    options.width = widget::SButton::fill;
    options.onTab = [self] {
        if (self)
            core::fireAndForget(self->save(), "measurement save");
    };
    auto *save = new widget::SButton(Lang::txt(m_olcum ? QStringLiteral("guncelle") : QStringLiteral("kaydet")),
                                     options, body);
    save->setObjectName(QStringLiteral("olcumSave"));
    m_save = save;
    column->addWidget(save);
    scroll->setWidget(body);
    // The form must be added first and the loading panel second: save() switches between them by
    // the indexes 0 and 1.
    m_stack->addWidget(scroll);
    m_stack->addWidget(widget::loadingPanel(QString(), m_stack));
}

// Takes a snapshot of the edits. Measurements go as text, even when empty, under their record
// names; the index is text too, or null when it can't be worked out.
QJsonObject OlcumEkle::body() const
{
    const auto text = [this](const char *key) { return m_fields.value(QString::fromLatin1(key))->text(); };
    QJsonObject body;
    body.insert(QStringLiteral("aciklama"), text("aciklama"));
    body.insert(QStringLiteral("olcumTarih"), m_date.value_or(QDateTime::currentDateTime())
                                                 .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
    for (const auto &section : oeSections()) {
        for (const OeField &entry : section.second)
            body.insert(QString::fromLatin1(entry.jsonKey), text(entry.key));
    }
    const std::optional<QString> bmi = olcumBmi(text("boy"), text("kilo"));
    body.insert(QStringLiteral("bmi"), bmi ? QJsonValue(*bmi) : QJsonValue(QJsonValue::Null));
    // Attached files are carried as they were; this form attaches none.
    const auto file = [this](const char *key) -> QJsonValue {
        // A new measurement sends null for both files. A stored file that came as a full object is
        // reduced to its objectId; any other stored value is passed on as it is. When the record
        // lacks the key, the value is undefined and QJsonObject::insert leaves the key out.
        if (!m_olcum)
            return QJsonValue::Null;
        const QJsonValue stored = m_olcum->json().value(QString::fromLatin1(key));
        return stored.isObject() ? stored.toObject().value(QStringLiteral("objectId")) : stored;
    };
    body.insert(QStringLiteral("dosya1"), file("dosya1"));
    body.insert(QStringLiteral("dosya2"), file("dosya2"));
    return body;
}

// Runs as a coroutine on the page. A failed call leaves every edit as it was, so the user can try
// again.
QCoro::Task<> OlcumEkle::save()
{
    // A second tap while a call is under way is dropped, which keeps one measurement from being
    // recorded twice.
    if (m_saving)
        co_return;
    // Only emptiness is tested here. A text that is no number passes, goes out as typed and is
    // sent with a null index.
    if (m_fields.value(QStringLiteral("boy"))->text().isEmpty() ||
        m_fields.value(QStringLiteral("kilo"))->text().isEmpty()) {
        core::MessageDialog::show(Lang::txt(QStringLiteral("boy_kilo_zorunlu")));
        co_return;
    }
    QPointer<OlcumEkle> self(this);
    m_saving = true;
    m_stack->setCurrentIndex(1);
    const bool editing = m_olcum.has_value();
    // The body is built before the wait, so what is sent matches the form at the moment of the
    // tap.
    const QJsonObject sent = body();
    // The id means two things: the measurement itself for an update, the member it belongs to for
    // an addition.
    const QString target = editing ? m_olcum->objectId() : m_member.objectId();
    QCoro::Task<core::CallOutcome> waiting = core::awaitCall(this, [this, editing, sent, target] {
        return editing ? m_api.updateOlcum(target, sent) : m_api.addOlcum(target, sent);
    });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // The page may be destroyed during the wait; from here to the check no member may be touched.
    if (!self)
        co_return;
    // The form comes back before the outcome is looked at, so success and failure both leave the
    // page usable.
    m_saving = false;
    m_stack->setCurrentIndex(0);
    if (!outcome.ok()) {
        core::MessageDialog::show(Lang::txt(editing ? QStringLiteral("olcum_guncellenirken_hata")
                                                    : QStringLiteral("olcum_eklenirken_hata")));
        co_return;
    }
    core::MessageDialog::show(Lang::txt(editing ? QStringLiteral("olcum_guncellendi")
                                                : QStringLiteral("olcum_eklendi")),
                              core::MessageDialogType::success);
    // `true` is the page's result for whoever opened it; a page left without saving does not give
    // it from here.
    closeIfOnTop(this, QVariant(true));
}

} // namespace diyetisyen
