/*
 * Builds the page that shows the packages with the bonus each one pays, and the two forms that
 * change it. A descriptor tells the record list kit how to load, draw and update packages, with
 * PrimFormBody as its edit form; a compose step then adds search, filter, statistics and the
 * exception action. Trainers are fetched beside each list load into a shared list, which is copied
 * into the exception dialog when it opens. That dialog edits a local copy of a package's
 * exceptions and sends the whole array at once, then closes and reloads the list through the
 * page's notifier. Widgets, dialogs and notifiers can go away while a request runs, so the
 * coroutines hold them in QPointer and test them after waiting.
 */
#include "module/tavelo/public/prim_ayarlari.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/money/money.h"
#include "module/tavelo/api/tavelo_api.h"
#include "module/tavelo/model/prim_rules.h"
#include "module/tavelo/tavelo_constants.h"
#include "page/awaited_save.h"
#include "page/manager.h"
#include "page/overlay_dialog.h"
#include "page/record_list/record_card_delegate.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

Q_LOGGING_CATEGORY(lcPrim, "stravon.tavelo.prim")

namespace tavelo {

using core::Lang;

namespace {

// Looks a key up through Lang at the moment of the call, so a text kept in a widget stays in the
// language of that moment. The key is read as Latin-1, which the plain ASCII keys used here fit.
QString primTxt(const char *key)
{
    return Lang::txt(QString::fromLatin1(key));
}

QString priceText(const QJsonObject &paket)
{
    const auto money = core::Money::fromDouble(paket.value(QLatin1String("price")).toDouble());
    return primTxt("fiyat") + QStringLiteral(": ") +
           (money ? money->toString() : QStringLiteral("0,00")) + QStringLiteral(" ₺");
}

// A missing, non-string or empty name all end up as an empty string here and get the same
// replacement text.
QString packageName(const QJsonObject &paket)
{
    const QString name = paket.value(QLatin1String("name")).toString();
    return name.isEmpty() ? primTxt("bilinmeyen_paket") : name;
}

// The ids are the values stored in a package's primType and in an exception's type, so what a
// drop-down hands back can be kept and sent as it is. Both forms take their choices from here.
QList<widget::SDropDownModel> typeChoices()
{
    return {{kPrimSabit, primTxt("sabit")}, {kPrimOran, primTxt("oran")}};
}

// A captioned box on the primary container colour.
QWidget *infoBox(const QString &caption, const QStringList &lines, QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("primInfoBox"));
    // Lets a bare QWidget paint the background its style sheet gives it. The selector names the
    // box's object name, so the labels inside do not take on the background and the rounded
    // corners.
    box->setAttribute(Qt::WA_StyledBackground);
    // The colour is written as #AARRGGBB; the default name() format drops the alpha, and the
    // half-transparent box would come out opaque.
    box->setStyleSheet(
        QStringLiteral("#primInfoBox{background:%1;border-radius:8px;}")
            .arg(widget::style::withOpacity(colors.primaryContainer, 0.5).name(QColor::HexArgb)));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(4);
    column->addWidget(widget::textLabel(caption, 12, true, colors.primary, box));
    for (const QString &line : lines)
        column->addWidget(widget::textLabel(line, 14, false, colors.onSurface, box));
    return box;
}

// The package bonus form inside the kit's form: the package, the type, the value with its hint
// and help line, and the rule the package has now.
class PrimFormBody final : public recordlist::RecordFormBody
{
public:
    // Takes the package's current rule as the starting state and builds the rows from top to
    // bottom. Callers hand in an empty object when there is no record; the form then opens with no
    // type and an empty value.
    explicit PrimFormBody(const QJsonObject &paket)
    {
        setObjectName(QStringLiteral("primFormBody"));
        const tmpl::ColorScheme &colors = tmpl::getColors();
        const QJsonValue type = paket.value(QLatin1String("primType"));
        // Only the two known types are taken over. For anything else m_type stays empty, so the
        // drop-down has no selection and sentType() falls back to the fixed amount.
        if (type.isString() && (type.toString() == kPrimSabit || type.toString() == kPrimOran))
            m_type = type.toString();
        const QJsonValue value = paket.value(QLatin1String("primValue"));
        // The controller belongs to the form and not to the input, so the typed text outlives the
        // input that showType() replaces. A value that is not a JSON number starts as empty text,
        // not as 0.
        m_value = new widget::TextController(
            value.isDouble() ? primNumberText(value.toDouble()) : QString(), this);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        column->addWidget(
            infoBox(primTxt("paket_bilgileri"), {packageName(paket), priceText(paket)}, this));
        column->addWidget(
            widget::textLabel(primTxt("prim_tipi"), 14, true, colors.onSurface, this));
        widget::SDropDown::Options options;
        options.bosEkle = true;
        options.emptyLabel = primTxt("prim_tipi_secin");
        // The empty entry arrives as no model and becomes an empty m_type. The selection is
        // written back to the drop-down before showType() rebuilds the input for it.
        m_types = new widget::SDropDown(
            typeChoices(),
            [this](std::optional<widget::SDropDownModel> chosen) {
                m_type = chosen ? chosen->objectId : QString();
                m_types->setSelected(m_type);
                showType();
            },
            m_type, options, this);
        m_types->setObjectName(QStringLiteral("primTipi"));
        column->addWidget(m_types);
        column->addWidget(
            widget::textLabel(primTxt("prim_degeri"), 14, true, colors.onSurface, this));
        m_help = widget::textLabel(QString(), 12, false,
                                   widget::style::withOpacity(colors.onSurface, 0.7), this);
        column->addWidget(m_help);
        // A host of its own keeps the input's place between the help line and the refusal. Each
        // new input is added to this inner layout, so it never lands at the end of the form.
        m_valueHost = new QWidget(this);
        m_valueRow = new QVBoxLayout(m_valueHost);
        m_valueRow->setContentsMargins(0, 0, 0, 0);
        column->addWidget(m_valueHost);
        m_refusal = widget::textLabel(QString(), 13, false, colors.error, this);
        m_refusal->setObjectName(QStringLiteral("primDegerHata"));
        m_refusal->setWordWrap(true);
        m_refusal->hide();
        column->addWidget(m_refusal);
        // Both tests are needed: value() gives Undefined for a missing key, for which isNull() is
        // false, while a key stored as null is present but has no rule. The box shows the stored
        // rule and does not follow what is being edited.
        if (paket.contains(QLatin1String("primType")) && !type.isNull())
            column->addWidget(infoBox(
                primTxt("mevcut_prim"),
                {Lang::txt(primTypeKey(type)) + QStringLiteral(": ") + primValueText(type, value)},
                this));
        // Comes last because it uses m_help, m_valueHost and m_valueRow, which have to exist by
        // then. It also makes the first input.
        showType();
    }

    QList<widget::TextController *> controllers() const override { return {m_value}; }

    // Checks the text as values() will read it, with the same sentType(). No value in the result
    // means the entry is accepted; an empty string means it is refused and the reason already
    // stands in the form's own line, so the two must not be confused.
    std::optional<QString> refusal() override
    {
        const PrimValue read = readPrimValue(sentType(), m_value->text());
        if (read.value) {
            m_refusal->hide();
            return std::nullopt;
        }
        m_refusal->setText(Lang::txt(read.refusalKey));
        m_refusal->show();
        // The refusal line was hidden and took no room, so showing it changes the form's height
        // and listeners are told.
        emit reshaped();
        return QString();
    }

    // Reads the text again instead of keeping the result of refusal(). The 0.0 is used only for
    // text that refusal() turns down, as both call readPrimValue() with the same arguments. The
    // two keys are the ones the descriptor's update call picks out.
    QJsonObject values() const override
    {
        const PrimValue read = readPrimValue(sentType(), m_value->text());
        return {{QStringLiteral("type"), sentType()},
                {QStringLiteral("value"), read.value.value_or(0.0)}};
    }

    void setBusy(bool busy) override
    {
        m_types->setEnabled(!busy);
        if (m_input)
            m_input->setEnabled(!busy);
    }

private:
    // No type chosen sends "sabit".
    QString sentType() const { return m_type.isEmpty() ? kPrimSabit : m_type; }

    // The hint, the suffix and the help line follow the type; the input is made again for its
    // hint (the old one retired, since the drop-down's signal may still be running).
    void showType()
    {
        // An empty m_type counts as not a rate, so the form asks for an amount in lira, in line
        // with sentType() sending the fixed type. Choosing the rate type switches to the
        // percentage help line and a plain number input.
        const bool rate = m_type == kPrimOran;
        m_help->setText(primTxt(rate ? "yuzde_olarak_girin" : "tl_olarak_girin"));
        // Null on the first call from the constructor, when there is no earlier input to retire.
        if (m_input)
            widget::retireWidget(m_input);
        widget::STextInput::Options options;
        options.hintText =
            rate ? QStringLiteral("prim_oran_ipucu") : QStringLiteral("prim_tutar_ipucu");
        options.numberInput = rate;
        options.moneyInput = !rate;
        // The new input is bound to the same controller, so text typed before a change of type is
        // still there and is read by the rules of the new type. The old QPointer target is simply
        // overwritten, its widget having been retired above.
        m_input = new widget::STextInput(m_value, options, m_valueHost);
        m_input->setObjectName(QStringLiteral("primDegeri"));
        m_valueRow->addWidget(m_input);
        emit reshaped();
    }

    QString m_type;
    widget::TextController *m_value = nullptr;
    widget::SDropDown *m_types = nullptr;
    QLabel *m_help = nullptr;
    QWidget *m_valueHost = nullptr;
    QVBoxLayout *m_valueRow = nullptr;
    // A QPointer, because inputs are retired and replaced while the form lives; setBusy() and
    // showType() test it before use.
    QPointer<widget::STextInput> m_input;
    QLabel *m_refusal = nullptr;
};

// The four counts over every loaded package; search and filter leave them as they are.
class PrimStatistics final : public QWidget
{
public:
    // Keeps a reference to the notifier, which therefore has to outlive this widget. The counts
    // are filled once here and again at each changed signal, with no pass over the records in
    // between.
    explicit PrimStatistics(recordlist::RecordListNotifier &notifier, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_notifier(notifier)
    {
        setObjectName(QStringLiteral("primIstatistik"));
        setAttribute(Qt::WA_StyledBackground);
        const tmpl::ColorScheme &colors = tmpl::getColors();
        const auto restyle = [this] {
            setStyleSheet(
                QStringLiteral("#primIstatistik{background:%1;border-radius:12px;}")
                    .arg(widget::style::withOpacity(tmpl::getColors().primaryContainer, 0.45)
                             .name(QColor::HexArgb)));
        };
        restyle();
        // The style sheet holds a colour worked out when it was set, so the same lambda that
        // styled the panel above is run again when the theme changes.
        widget::style::followTheme(this, restyle);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(16, 12, 16, 12);
        column->addWidget(
            widget::textLabel(primTxt("prim_yonetimi"), 16, true, colors.primary, this));
        m_grid = new QGridLayout;
        m_grid->setHorizontalSpacing(12);
        column->addLayout(m_grid);
        // The order is fixed: show() writes its values by position into m_counts, which is filled
        // from this array. A new entry needs its number at the same place in show(), and the loop
        // bound there has to follow.
        const struct
        {
            const char *label;
            const char *icon;
            QColor colour;
        } items[] = {{"toplam_paket", "inventory_2", colors.primary},
                     {"primli_paket", "paid", QColor(0x2e, 0x7d, 0x32)},
                     {"sabit_prim", "attach_money", QColor(0x15, 0x65, 0xc0)},
                     {"oran_prim", "percent", QColor(0xef, 0x6c, 0x00)}};
        for (const auto &item : items) {
            auto *cell = new QWidget(this);
            auto *cellColumn = new QVBoxLayout(cell);
            cellColumn->setAlignment(Qt::AlignHCenter);
            auto *icon = new QLabel(cell);
            icon->setPixmap(tmpl::MaterialIcon::pixmap(QString::fromLatin1(item.icon), item.colour,
                                                       24, devicePixelRatioF()));
            icon->setAlignment(Qt::AlignHCenter);
            auto *count = widget::textLabel(QStringLiteral("0"), 22, true, item.colour, cell);
            count->setAlignment(Qt::AlignHCenter);
            // The label key is part of the object name, for example "primSayi_toplam_paket", so
            // each count can be found on its own.
            count->setObjectName(QStringLiteral("primSayi_") + QString::fromLatin1(item.label));
            auto *label = widget::themedTextLabel(
                primTxt(item.label), 12, false, [] { return tmpl::getColors().onSurface; }, cell);
            label->setAlignment(Qt::AlignHCenter);
            cellColumn->addWidget(icon);
            cellColumn->addWidget(count);
            cellColumn->addWidget(label);
            m_cells.append(cell);
            m_counts.append(count);
        }
        // m_perRow is still 0, so this call does lay the cells out and the grid is filled before
        // the first resize event.
        place(4);
        connect(&notifier, &core::ChangeNotifier::changed, this, [this] { show(); });
        show();
    }

    // Counts over all records the notifier holds and rewrites the four labels. The name hides
    // QWidget::show(), so a call through this type changes the numbers and not the visibility.
    void show()
    {
        const PrimCounts counts = primCounts(m_notifier.records());
        const int values[] = {counts.toplam, counts.primli, counts.sabit, counts.oran};
        for (int i = 0; i < 4; ++i)
            m_counts.at(i)->setText(QString::number(values[i]));
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // Four in a row from the md width, two per row below it.
        place(width() >= 600 ? 4 : 2);
    }

private:
    // Moves the cells between the four-column and the two-column layout. With two per row the cell
    // at index 3 goes to row 3 / 2 = 1 and column 3 % 2 = 1; with four it goes to row 0, column 3.
    void place(int perRow)
    {
        // Resize events come in numbers while a window is dragged; the grid is touched only when
        // the column count really changes, for example from width 600 to 599.
        if (perRow == m_perRow)
            return;
        m_perRow = perRow;
        // Taking a widget out of a layout neither deletes nor hides it: the cell remains a child
        // of the panel and is added again below.
        for (QWidget *cell : std::as_const(m_cells))
            m_grid->removeWidget(cell);
        for (int i = 0; i < m_cells.size(); ++i)
            m_grid->addWidget(m_cells.at(i), i / perRow, i % perRow);
    }

    recordlist::RecordListNotifier &m_notifier;
    QGridLayout *m_grid = nullptr;
    QList<QWidget *> m_cells;
    QList<QLabel *> m_counts;
    int m_perRow = 0;
};

// Climbs the parent chain from the form to the nearest dialog around it and closes that one with
// true as its result. The form needs no pointer to its dialog this way, and outside a dialog the
// call does nothing.
void closeIstisnaDialog(QWidget *widget)
{
    for (QObject *object = widget; object; object = object->parent()) {
        if (auto *dialog = qobject_cast<core::OverlayDialog *>(object)) {
            dialog->closeWith(true);
            return;
        }
    }
}

// The exception dialog's body: the package, its exceptions with their delete buttons and the
// new entry's inputs. The list lives here until it is saved as a whole.
class IstisnaForm final : public QWidget
{
public:
    // m_list is read from the member m_paket and not from the argument, which has been moved from
    // by then. This relies on m_paket being declared before m_list, since members are initialised
    // in the order of their declaration.
    IstisnaForm(QJsonObject paket, QList<QJsonObject> trainers,
                QPointer<recordlist::RecordListNotifier> notifier)
        : m_paket(std::move(paket))
        , m_trainers(std::move(trainers))
        , m_notifier(std::move(notifier))
        , m_list(m_paket.value(QLatin1String("primIstisnalar")).toArray())
    {
        setObjectName(QStringLiteral("istisnaForm"));
        const tmpl::ColorScheme &colors = tmpl::getColors();
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(10);
        column->addWidget(infoBox(primTxt("paket_bilgileri"), {packageName(m_paket)}, this));
        column->addWidget(
            widget::textLabel(primTxt("mevcut_istisnalar"), 15, true, colors.onSurface, this));
        m_rows = new QVBoxLayout;
        m_rows->setSpacing(6);
        column->addLayout(m_rows);
        column->addWidget(
            widget::textLabel(primTxt("yeni_istisna_ekle"), 15, true, colors.primary, this));
        widget::SDropDown::Options trainerOptions;
        trainerOptions.bosEkle = true;
        trainerOptions.emptyLabel = primTxt("antrenor_secin");
        // The chosen id is kept in m_coachId, and addEntry() reads it from there, not from the
        // drop-down. Choosing the empty entry clears it.
        m_coach = new widget::SDropDown(
            trainerChoices(),
            [this](std::optional<widget::SDropDownModel> chosen) {
                m_coachId = chosen ? chosen->objectId : QString();
                m_coach->setSelected(m_coachId);
            },
            {}, trainerOptions, this);
        m_coach->setObjectName(QStringLiteral("istisnaAntrenor"));
        column->addWidget(m_coach);
        widget::SDropDown::Options typeOptions;
        typeOptions.bosEkle = true;
        typeOptions.emptyLabel = primTxt("prim_tipi_secin");
        m_types = new widget::SDropDown(
            typeChoices(),
            [this](std::optional<widget::SDropDownModel> chosen) {
                m_type = chosen ? chosen->objectId : QString();
                m_types->setSelected(m_type);
            },
            {}, typeOptions, this);
        m_types->setObjectName(QStringLiteral("istisnaTipi"));
        column->addWidget(m_types);
        auto *entryRow = new QHBoxLayout;
        m_value = new widget::TextController(QString(), this);
        widget::STextInput::Options valueOptions;
        valueOptions.hintText = QStringLiteral("istisna_deger_ipucu");
        auto *input = new widget::STextInput(m_value, valueOptions, this);
        input->setObjectName(QStringLiteral("istisnaDegeri"));
        // The value above the add button: the dialog is narrow.
        column->addWidget(input);
        // The button only changes the list in this form; nothing goes to the server until save()
        // runs from the dialog's footer.
        m_add = new widget::SButton(
            primTxt("ekle"), {.onTab = [this] { addEntry(); }, .width = widget::SButton::fill},
            this);
        m_add->setObjectName(QStringLiteral("istisnaEkle"));
        entryRow->addWidget(m_add);
        column->addLayout(entryRow);
        m_refusal = widget::textLabel(QString(), 13, false, colors.error, this);
        m_refusal->setObjectName(QStringLiteral("istisnaHata"));
        m_refusal->hide();
        column->addWidget(m_refusal);
        column->addStretch(1);
        showList();
    }

    const QJsonArray &list() const { return m_list; }
    widget::TextController *valueController() const { return m_value; }
    widget::SDropDown *coachDropDown() const { return m_coach; }
    widget::SDropDown *typeDropDown() const { return m_types; }

    //! Checks the new entry as the bonus form checks its value; a trainer already listed gets
    //! it in place of the old one.
    void addEntry()
    {
        // Trainer, type and value are checked together. On a refusal the list and the inputs stay
        // as they are, so the entry can be corrected and added again.
        const IstisnaEntry read = readIstisna(m_coachId, m_type, m_value->text());
        if (!read.entry) {
            m_refusal->setText(Lang::txt(read.refusalKey));
            m_refusal->show();
            return;
        }
        m_refusal->hide();
        m_list = withIstisna(m_list, *read.entry);
        // The stored ids and the selections on screen are cleared together. If the ids stayed, the
        // next press would add an entry for a trainer the form no longer shows as chosen.
        m_coachId.clear();
        m_type.clear();
        m_coach->setSelected(QString());
        m_types->setSelected(QString());
        m_value->clear();
        showList();
    }

    void removeEntry(qsizetype at)
    {
        // Each delete button carries the position its row had when it was built. The bounds are
        // tested before removal because a click could still come from a row of an earlier, longer
        // list.
        if (at < 0 || at >= m_list.size())
            return;
        m_list.removeAt(at);
        showList();
    }

    // Sends the whole exception list of the package as one update. Everything the request needs is
    // copied before the first wait, and self tells afterwards whether the form still exists; after
    // a co_await no member may be touched without that test.
    QCoro::Task<> save(QPointer<widget::SButton> button)
    {
        QPointer<IstisnaForm> self(this);
        const QString id = m_paket.value(QLatin1String("objectId")).toString();
        const QJsonArray list = m_list;
        // Shared with the request lambda below, so the API object does not depend on the form
        // staying alive while the call runs.
        auto api = std::make_shared<TaveloApi>();
        core::SaveFailure failure;
        // The text is already translated and has the message joined to it, so the toast must not
        // look it up as a key.
        failure.show = [self](const QString &text) {
            if (self)
                widget::Template::showToastAlert(
                    self, primTxt("istisna_guncellenirken_hata") + QStringLiteral(": ") + text,
                    {.type = QStringLiteral("error"), .useTranslate = false});
        };
        auto saving = core::awaitedSave(
            this,
            {.set =
                 [self, button](bool busy) {
                     if (!self)
                         return;
                     // Disabling the form covers its own inputs and delete buttons. The save
                     // button sits in the dialog's footer, outside the form, so it is switched
                     // separately; its disabled state is also what keeps a second press from
                     // starting another save.
                     self->setEnabled(!busy);
                     if (button) {
                         button->setEnabled(!busy);
                     }
                 }},
            [api, list, id]() { return api->primIstisnaGuncelle(list, id); }, failure);
        const std::optional<core::RestResult> saved = co_await std::move(saving);
        // Without a result there is no success notice and the dialog is left open with m_list
        // untouched, so the user can try again.
        if (!saved || !self)
            co_return;
        // Copied out of the form before the dialog is closed, as the form may be gone by the time
        // the reload is reached. The reload brings the new exception count to the cards.
        QPointer<recordlist::RecordListNotifier> notifier = m_notifier;
        widget::Template::showToastAlert(
            self, primTxt("istisna_basariyla_guncellendi"),
            {.type = QStringLiteral("success"), .useTranslate = false});
        closeIstisnaDialog(self);
        if (notifier)
            co_await notifier->reload();
    }

private:
    QList<widget::SDropDownModel> trainerChoices() const
    {
        QList<widget::SDropDownModel> choices;
        for (const QJsonObject &trainer : m_trainers) {
            const QString id = trainer.value(QLatin1String("objectId")).toString();
            // An entry without an id could not be saved as an exception's trainer, and an empty id
            // means "nothing chosen" in this form, so such records are left out.
            if (id.isEmpty())
                continue;
            const QString name = trainer.value(QLatin1String("nameSurname")).toString();
            choices.append({id, name.isEmpty() ? QStringLiteral("Unknown Coach") : name});
        }
        return choices;
    }

    void showList()
    {
        // Rebuilds all rows from m_list. This can run inside the clicked signal of a delete button
        // in one of these rows, so the old widgets are retired and not deleted on the spot.
        widget::retireWidgets(m_rowWidgets);
        m_rowWidgets.clear();
        const tmpl::ColorScheme &colors = tmpl::getColors();
        if (m_list.isEmpty()) {
            auto *none = widget::textLabel(primTxt("henuz_istisna_eklenmemis"), 13, false,
                                           widget::style::withOpacity(colors.onSurface, 0.6), this);
            none->setAlignment(Qt::AlignCenter);
            none->setObjectName(QStringLiteral("istisnaYok"));
            m_rows->addWidget(none);
            m_rowWidgets.append(none);
            return;
        }
        for (qsizetype i = 0; i < m_list.size(); ++i) {
            const QJsonObject entry = m_list.at(i).toObject();
            auto *row = new QWidget(this);
            row->setObjectName(QStringLiteral("istisnaSatir"));
            auto *line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            auto *texts = new QVBoxLayout;
            texts->addWidget(widget::textLabel(
                antrenorName(m_trainers, entry.value(QLatin1String("coachId")).toString()), 14,
                true, colors.onSurface, row));
            const QJsonValue type = entry.value(QLatin1String("type"));
            texts->addWidget(widget::textLabel(
                Lang::txt(primTypeKey(type)) + QStringLiteral(": ") +
                    primValueText(type, entry.value(QLatin1String("deger"))),
                13, false, widget::style::withOpacity(colors.onSurface, 0.75), row));
            line->addLayout(texts, 1);
            auto *remove = new QToolButton(row);
            remove->setObjectName(QStringLiteral("istisnaSil"));
            remove->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("delete"), colors.error));
            remove->setAutoRaise(true);
            // The index is captured by value and holds until the list changes. Removing index 1 of
            // three moves the last entry from 2 to 1, which is why removeEntry() and addEntry()
            // rebuild every row.
            QObject::connect(remove, &QToolButton::clicked, this, [this, i] { removeEntry(i); });
            line->addWidget(remove);
            m_rows->addWidget(row);
            m_rowWidgets.append(row);
        }
    }

    QJsonObject m_paket;
    QList<QJsonObject> m_trainers;
    QPointer<recordlist::RecordListNotifier> m_notifier;
    // The working copy: adding and deleting change it alone, while m_paket keeps the exceptions as
    // they were when the dialog opened.
    QJsonArray m_list;
    QVBoxLayout *m_rows = nullptr;
    QList<QWidget *> m_rowWidgets;
    widget::SDropDown *m_coach = nullptr;
    widget::SDropDown *m_types = nullptr;
    widget::TextController *m_value = nullptr;
    widget::SButton *m_add = nullptr;
    QLabel *m_refusal = nullptr;
    QString m_coachId;
    QString m_type;
};

} // namespace

// Describes the package list to the kit: texts, permission, edit form, server calls and card look.
// The lambdas stored in it outlive this function, so they capture by value, and the API object is
// held by a shared pointer in both calls.
recordlist::Descriptor primAyarlariDescriptor()
{
    recordlist::Descriptor d;
    d.topic = QStringLiteral("prim");
    d.logName = QStringLiteral("prim");
    d.module = QString(kModuleName);
    d.permission = QStringLiteral("primAyarGuncelle");
    d.emptyKey = QStringLiteral("paket_bulunamadi");
    d.icon = QStringLiteral("paid");
    d.emptyIcon = QStringLiteral("inventory_2");
    d.contentMaxWidth = 1200;
    d.notices.updated = QStringLiteral("prim_basariyla_guncellendi");
    d.notices.updateFailed = QStringLiteral("prim_guncellenirken_hata");
    d.notices.loadFailed = QStringLiteral("paketler_yuklenirken_hata");
    d.form.editTitleKey = QStringLiteral("prim_guncelle");
    d.form.updateKey = QStringLiteral("guncelle");
    d.form.dialogName = QStringLiteral("primGuncellemeDialog");
    d.form.maxWidth = 480;
    d.form.body = [](const std::optional<QJsonObject> &record) -> recordlist::RecordFormBody * {
        return new PrimFormBody(record.value_or(QJsonObject()));
    };
    // The whole list in one load, in the catalogue's order; nothing is added or removed here.
    auto api = std::make_shared<TaveloApi>();
    d.calls.list = [api] { return api->getPrimListesi(); };
    // The type and value keys have to match what PrimFormBody::values() returns; a key that
    // differs would silently be sent as an empty type or as 0.
    d.calls.update = [api](QString id, QJsonObject values) {
        return api->paketPrimGuncelle(std::move(id), values.value(QLatin1String("type")).toString(),
                                      values.value(QLatin1String("value")).toDouble());
    };
    d.sort = recordlist::asServed;
    recordlist::CardLook card = recordlist::CardLook::outlined();
    card.rowHeight = 68;
    // The exception count is added only when there is one. A package with two exceptions shows its
    // price, the separator dot, then "2" and the translated word; a missing or non-array field
    // counts as none.
    const auto subtitleOf = [](const QJsonObject &paket) {
        QString line = priceText(paket);
        const qsizetype exceptions = paket.value(QLatin1String("primIstisnalar")).toArray().size();
        if (exceptions > 0)
            line += QStringLiteral("  ·  ") + QString::number(exceptions) + QStringLiteral(" ") +
                    primTxt("istisna_adet");
        return line;
    };
    const auto badgeOf = [](const QJsonObject &paket) { return primLabel(paket); };
    // Colours are fetched at each call and not captured, so a card read after a theme change gets
    // the new ones. Packages without a bonus to show get an outlined accent in the neutral text
    // colour.
    const auto accentOf = [](const QJsonObject &paket) {
        const tmpl::ColorScheme &colors = tmpl::getColors();
        if (showsPrim(paket))
            return recordlist::CardAccent{
                .icon = QStringLiteral("paid"), .color = colors.primary, .tintsText = false};
        return recordlist::CardAccent{.icon = QStringLiteral("money_off"),
                                      .color = colors.onSurface,
                                      .outlined = true,
                                      .tintsText = false};
    };
    d.readCard = [subtitleOf, accentOf, badgeOf](const QJsonObject &record) {
        return recordlist::CardContent{
            .subtitle = subtitleOf(record), .accent = accentOf(record), .badge = badgeOf(record)};
    };
    d.cards = recordlist::RecordCardDelegate::with(std::move(card));
    return d;
}

// Adds to the list page what the descriptor does not cover. Objects made here are tied to the page
// by parent or connection context, and what the lambdas share is held by shared pointers or a
// QPointer.
void composePrimAyarlariPage(recordlist::RecordListPage &page)
{
    recordlist::Filter kind;
    kind.key = QStringLiteral("prim");
    kind.allKey = QStringLiteral("tum_paketler");
    kind.choices = {{kPrimFilterWith, primTxt("primli_paketler")},
                    {kPrimFilterWithout, primTxt("primsiz_paketler")}};
    kind.matches = [](const QJsonObject &paket, const QString &value) {
        return primFilterMatches(paket, value);
    };
    // The search looks only at the package name, with both sides lowered first. An empty search
    // text is contained in every name, so it matches all packages.
    page.addSearch({.headingKey = QStringLiteral("arama_ve_filtreleme"),
                    .hintKey = QStringLiteral("paket_ara"),
                    .icon = QStringLiteral("search"),
                    .filters = {kind},
                    .matches =
                        [](const QJsonObject &paket, const QString &search) {
                            return paket.value(QLatin1String("name"))
                                .toString()
                                .toLower()
                                .contains(search.toLower());
                        },
                    .noHitsKey = QStringLiteral("paket_bulunamadi"),
                    .noHitsNoteKey = QStringLiteral("henuz_paket_eklenmemis")});
    page.setLoadingPanel(widget::loadingPanel(primTxt("paketler_yukleniyor"), &page), true);
    auto *above = new recordlist::PanelHeader();
    above->addPanel(new PrimStatistics(page.notifier(), above));
    page.addAbove(above);

    // The trainers of every branch, the exception dialog's choices; a failed load leaves none.
    auto trainers = std::make_shared<QList<QJsonObject>>();
    auto api = std::make_shared<TaveloApi>();
    QPointer<recordlist::RecordListPage> where(&page);
    const auto loadTrainers = [trainers, api, where] {
        // The coroutine lambda captures nothing and takes what it needs as parameters. Parameters
        // are copied into the coroutine's frame and live until it ends, while captures would die
        // with the temporary lambda at the first suspension.
        core::fireAndForget(
            [](std::shared_ptr<QList<QJsonObject>> trainers, std::shared_ptr<TaveloApi> api,
               QPointer<recordlist::RecordListPage> where) -> QCoro::Task<> {
                core::RestResult result;
                try {
                    QCoro::Task<core::RestResult> loading = api->getAntrenorler();
                    result = co_await std::move(loading);
                } catch (const std::exception &error) {
                    qCWarning(lcPrim) << "Antrenörler yükleme hatası:" << error.what();
                    co_return;
                }
                if (!where)
                    co_return;
                // The failure paths return before clear(), so trainers from an earlier successful
                // load stay available; the list is empty only while no load has succeeded.
                if (!result.success) {
                    qCWarning(lcPrim)
                        << "Antrenörler yükleme hatası:" << result.messageOr(QString());
                    co_return;
                }
                // Filled in place, because the action's lambda below holds the same shared list
                // and reads it when it is triggered.
                trainers->clear();
                for (const QJsonValue &value : std::as_const(result.results))
                    trainers->append(value.toObject());
            }(trainers, api, where),
            "load the bonus page's trainers");
    };
    QObject::connect(&page.notifier(), &recordlist::RecordListNotifier::loadStarted, &page,
                     loadTrainers);
    // The exceptions of a package, for those who may change the bonuses.
    auto *istisna = new QAction(primTxt("istisna"), &page);
    page.addCardAction(istisna, {.icon = QStringLiteral("rule")});
    // The trainers are passed by value at the moment of the click, so a later load does not change
    // the choices of a dialog already open. If the trainers have not arrived yet, the dialog opens
    // with no trainer to choose.
    QObject::connect(istisna, &QAction::triggered, &page, [where, trainers, istisna] {
        if (where)
            openIstisnaDialog(*where, recordlist::recordOf(istisna), *trainers);
    });
}

// Opens the dialog without waiting for it. Body and footer come from two separate builders, and
// the shared QPointer slot is how the footer's button finds the form.
void openIstisnaDialog(recordlist::RecordListPage &page, const QJsonObject &paket,
                       QList<QJsonObject> trainers)
{
    QPointer<recordlist::RecordListNotifier> notifier(&page.notifier());
    auto form = std::make_shared<QPointer<IstisnaForm>>();
    core::DialogOptions options;
    options.title = primTxt("prim_istisna_guncelle");
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("rule"), Qt::white);
    options.constraints = QSize(520, 640);
    options.onBottomWidget = [form](core::Context, core::DialogRefresh) -> QWidget * {
        auto *footer = new QWidget;
        auto *row = new QHBoxLayout(footer);
        row->setContentsMargins(0, 4, 0, 4);
        row->addStretch(1);
        // The press handler is created before the button it needs exists, so it captures a slot
        // that is filled right after construction.
        auto button = std::make_shared<QPointer<widget::SButton>>();
        auto *save = new widget::SButton(primTxt("kaydet"),
                                         {.onTab =
                                              [form, button] {
                                                  if (*form && (*button)->isEnabled())
                                                      core::fireAndForget((*form)->save(*button),
                                                                          "save bonus exceptions");
                                              }},
                                         footer);
        *button = save;
        save->setObjectName(QStringLiteral("istisnaKaydet"));
        row->addWidget(save);
        return footer;
    };
    // Fills the slot that the footer reads; until then it is null and a press on save does
    // nothing. A body built again starts from the package's stored exceptions, since paket is
    // captured as it was at opening.
    core::DialogBodyBuilder body = [form, paket, trainers, notifier](core::Context,
                                                                     core::DialogRefresh) {
        auto *built = new IstisnaForm(paket, trainers, notifier);
        *form = built;
        return built;
    };
    // The builder, the page pointer and the options are parameters and not captures, so they stay
    // alive in the coroutine's frame for as long as the dialog is open. The dialog's result is not
    // used, as save() does the reload itself.
    core::fireAndForget(
        [](core::DialogBodyBuilder body, QPointer<QWidget> where,
           core::DialogOptions options) -> QCoro::Task<> {
            if (!where)
                co_return;
            QCoro::Task<QVariant> shown =
                core::Manager::openDialog(std::move(body), where, std::move(options));
            co_await std::move(shown);
        }(std::move(body), &page, std::move(options)),
        "open the bonus exception dialog");
}

// Joins the descriptor and the compose step into a page, under the object name given last.
QWidget *createPrimAyarlariPage()
{
    return recordlist::startedPage(primAyarlariDescriptor(), composePrimAyarlariPage,
                                   QStringLiteral("primAyarlariPage"));
}

} // namespace tavelo
