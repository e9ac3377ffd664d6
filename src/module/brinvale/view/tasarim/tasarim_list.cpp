/*
 * Lists the stored print designs as a report page and starts editing or printing one from its row.
 * The report's hooks supply the query, the add button and the columns; cell drawing and presses
 * both go through rowDesign(), which parses a row's template once and keeps the reading until the
 * next query result. A press starts a coroutine with its own copy of the design, so clearing that
 * cache does not disturb it. Coroutines and callbacks that may outlast the widget hold it by
 * QPointer and check it before use.
 */
#include "module/brinvale/view/tasarim/tasarim_list.h"

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/brinvale/view/tasarim/tasarim_page.h"
#include "report/column/cell_builders.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/print/bilet_exporter.h"
#include "widget/style/icons.h"

#include <QVBoxLayout>
#include <memory>

namespace brinvale::tasarim {

using core::Lang;
using report::AutoReportColumn;

// Each entry is key, label and an optional hint. A null hint leaves the parameter's hint at its
// default. The texts are UTF-8 and are converted as such, which the Turkish letters need.
QList<widget::DynamicParameter> fixedTasarimParameters()
{
    static const char *const fields[][3] = {
        {"nameSurname", "Ad Soyad", "{{nameSurname}}"},
        {"gsmNo", "Telefon", "{{gsmNo}}"},
        {"email", "E-posta", nullptr},
        {"birthday", "Doğum Tarihi", nullptr},
        {"vatandaslikNo", "TC Kimlik No", nullptr},
        {"adres", "Adres", nullptr},
        {"kanGrubu", "Kan Grubu", nullptr},
        {"meslek", "Meslek", nullptr},
        {"yakiniAdi", "Yakın Adı", nullptr},
        {"yakiniTelefonNumarasi", "Yakın Telefon", nullptr},
        {"yakiniAdi2", "Yakın Adı (2)", nullptr},
        {"yakiniTelefonNumarasi2", "Yakın Telefon (2)", nullptr},
        {"sozlesmeNo", "Sözleşme No", nullptr},
        {"userOldId", "Eski Üye No", nullptr},
        {"registerSource", "Kayıt Kaynağı", nullptr},
        {"registerDate", "Kayıt Tarihi", nullptr},
        {"createdAt", "Oluşturulma Tarihi", nullptr},
        {"group", "Grup", nullptr},
        {"aboneAciklama", "Abone Açıklaması", nullptr},
        {"hedef", "Hedef", nullptr},
        {"detay", "Detay", nullptr},
        {"antrenor", "Antrenör", nullptr},
        {"temsilci", "Temsilci", nullptr},
        {"referans", "Referans", nullptr},
        {"uyari", "Uyarı", nullptr},
        {"gorusme", "Görüşme Notu", nullptr},
    };
    QList<widget::DynamicParameter> parameters;
    for (const auto &field : fields) {
        widget::DynamicParameter parameter{QString::fromUtf8(field[0]),
                                           QString::fromUtf8(field[1])};
        if (field[2])
            parameter.hint = QString::fromUtf8(field[2]);
        parameters.append(parameter);
    }
    return parameters;
}

CiktiTasarimlari::CiktiTasarimlari(QWidget *parent)
    : QWidget(parent)
    , m_parameters(fixedTasarimParameters())
{
    setObjectName(QStringLiteral("ciktiTasarimlari"));
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(QStringLiteral("cikti_tasarimlari"));
    params.showBranch = false;
    params.disableTimeSelect = true;
    m_model = std::make_shared<report::CoreReportModel>(params);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    report::CoreAutoReportPage *page = build(this);
    layout->addWidget(page);
    // Presses arrive with the column's name, which pressCell() compares with the names given in
    // sColumns().
    page->onColumnPressed(
        this, [this](const QJsonObject &row, const QString &column) { pressCell(row, column); });
}

QCoro::Task<> CiktiTasarimlari::sOnStart(report::ReportModelPtr)
{
    // The widget may be destroyed while the request is under way, so it is checked again after the
    // await. The api object is a local of the coroutine and does not depend on the widget.
    QPointer<CiktiTasarimlari> self(this);
    shell::SistemApi api;
    const core::RestResult fields = co_await api.tasarimCustomAlanlar();
    // Without them the editor offers the fixed fields alone.
    if (!self || !fields.success)
        co_return;
    for (const QJsonValue &item : fields.results) {
        const QJsonObject field = item.toObject();
        const QString key = field.value(QStringLiteral("fieldKey")).toString();
        // Appended behind the fixed fields, and skipped when the key is missing or empty.
        // openDesign() passes the list as it stands at that moment, so an editor opened before
        // this answer gets the fixed fields.
        if (!key.isEmpty())
            self->m_parameters.append({key, field.value(QStringLiteral("fieldLabel")).toString()});
    }
}

QCoro::Task<core::RestResult> CiktiTasarimlari::sOnQuery(report::ReportModelPtr model)
{
    return m_api.ciktiTasarimlari(int(model->limit), int(model->skip));
}

QList<QWidget *> CiktiTasarimlari::sExtraFilters(report::ReportNotifier &)
{
    widget::SButton::Options options;
    options.iconData = widget::Icons::add;
    options.height = 40;
    options.width = 170;
    QPointer<CiktiTasarimlari> self(this);
    options.onTab = [self] {
        // No design and an empty id mean a new record: the first save will create it.
        if (self)
            core::fireAndForget(self->openDesign(std::nullopt, QString()), "new design");
    };
    auto *button = new widget::SButton(Lang::txt(QStringLiteral("tasarim_ekle")), options);
    button->setObjectName(QStringLiteral("tasarimEkle"));
    return {button};
}

// Reads the design from the row's templateData and remembers the outcome under the row's objectId.
// A failure is remembered too, with design left empty and problem holding the message, so a bad
// template is not parsed again for each cell. A row without an id is parsed at each call, as it
// has no key to tell it from others. The shared pointer keeps a reading alive for its holder after
// the cache is cleared.
std::shared_ptr<const CiktiTasarimlari::RowDesign>
CiktiTasarimlari::rowDesign(const QJsonObject &row) const
{
    const QString id = row.value(QStringLiteral("objectId")).toString();
    if (const auto known = m_designs.constFind(id); known != m_designs.cend() && !id.isEmpty())
        return *known;
    auto read = std::make_shared<RowDesign>();
    try {
        read->design =
            widget::TasarimModel::fromJson(row.value(QStringLiteral("templateData")).toObject());
    } catch (const widget::TasarimFormatError &error) {
        read->problem = error.message();
    }
    if (!id.isEmpty())
        m_designs.insert(id, read);
    return read;
}

// The rows pass through unchanged. The cache is keyed by id alone, so without the clearing an
// edited design would come back under its old id and still show the earlier reading.
QList<QJsonObject> CiktiTasarimlari::sOnQueryResult(report::ReportModelPtr, QList<QJsonObject> rows)
{
    // A new answer may carry changed designs.
    m_designs.clear();
    return rows;
}

QList<AutoReportColumn> CiktiTasarimlari::sColumns()
{
    QPointer<CiktiTasarimlari> self(this);
    AutoReportColumn name = AutoReportColumn::named(QStringLiteral("name"));
    name.width = report::TableSize(0, 300);
    name.mobileWidth = report::TableSize(300);
    name.viewBuilder = [self](const QJsonObject &row, const QJsonValue &value) {
        report::CellView view = report::textCell(value.toString());
        if (!self)
            return view;
        const std::shared_ptr<const RowDesign> read = self->rowDesign(row);
        if (!read->design) {
            // A stored design this program cannot read: said, and left alone.
            view.detail = Lang::txt(QStringLiteral("tasarim_okunamadi")) + QStringLiteral(": ") +
                          read->problem;
            view.detailColour = tmpl::getColors().error;
            view.toolTip = view.detail;
        }
        return view;
    };
    // The value is the bare name; the error detail belongs to the view alone.
    name.valueBuilder = [](const report::RowReader &, const QJsonValue &value) {
        return value.toString();
    };

    // Makes an icon column. The cells keep the bare pointers, not copies of the text, so the
    // arguments have to outlive the columns, as string literals do. For a design that cannot be
    // read, the cell is left empty.
    const auto action = [self](const char *column, const char *icon, const char *tip) {
        AutoReportColumn cell = AutoReportColumn::named(QLatin1String(column));
        // Named in the header as in the tooltip, so that the column says what a press does.
        cell.title = Lang::txt(QLatin1String(tip));
        // As wide as the longer of the two names ("Düzenle"), so that both stand alike.
        cell.width = report::TableSize(72);
        cell.mobileWidth = report::TableSize(72);
        cell.viewBuilder = [self, icon, tip](const QJsonObject &row, const QJsonValue &) {
            report::CellView view;
            if (!self || !self->rowDesign(row)->design)
                return view;
            view.kind = report::CellKind::Text;
            view.icon = QLatin1String(icon);
            view.centred = true;
            view.colour = tmpl::getColors().primary;
            view.toolTip = Lang::txt(QLatin1String(tip));
            return view;
        };
        // The column holds nothing but an icon, so its value is an empty text.
        cell.valueBuilder = [](const report::RowReader &, const QJsonValue &) { return QString(); };
        return cell;
    };
    // The first argument of each action is the name that pressCell() compares, so the two places
    // must change together.
    return {name, action("duzenle", "edit", "duzenle"), action("yazdir", "print", "yazdir")};
}

void CiktiTasarimlari::pressCell(const QJsonObject &row, const QString &column)
{
    const std::shared_ptr<const RowDesign> read = rowDesign(row);
    // An unreadable design shows no icon, but a press on its cell can still arrive here and must
    // do nothing.
    if (!read->design)
        return;
    // openDesign() and printDesign() take the design by value, so each coroutine owns a copy that
    // outlives this call and the cached reading. A press on another column does nothing.
    if (column == QLatin1String("duzenle"))
        core::fireAndForget(
            openDesign(*read->design, row.value(QStringLiteral("objectId")).toString()),
            "edit design");
    else if (column == QLatin1String("yazdir"))
        core::fireAndForget(printDesign(*read->design), "print design");
}

CiktiTasarimPage *CiktiTasarimlari::openEditor() const
{
    return m_editor;
}

QCoro::Task<> CiktiTasarimlari::openDesign(std::optional<widget::TasarimModel> design, QString id)
{
    QPointer<CiktiTasarimlari> self(this);
    // The record the editor saves into: none until a new design's first save has made it.
    auto record = std::make_shared<QString>(id);
    CiktiTasarimPage::SaveCallback onSave =
        [record](core::OrderedJsonObject json) -> QCoro::Task<core::RestResult> {
        // The name is read before json is moved into the request; afterwards its content could no
        // longer be relied on.
        const QString name = json.value(QStringLiteral("name")).toString();
        shell::SistemApi api;
        // With an id the save updates that record. Otherwise it creates one and keeps the new id,
        // so for a new design the first save creates and the second updates.
        if (!record->isEmpty()) {
            QCoro::Task<core::RestResult> updating =
                api.ciktiTasarimGuncelle(*record, name, std::move(json));
            co_return co_await std::move(updating);
        }
        QCoro::Task<core::RestResult> creating = api.ciktiTasarimKaydet(name, std::move(json));
        core::RestResult created = co_await std::move(creating);
        if (created.success) {
            const QString newId =
                created.result.toObject().value(QStringLiteral("objectId")).toString();
            // After a failed creation, or an answer without an id, the record stays empty and the
            // next save tries to create again.
            if (!newId.isEmpty())
                *record = newId;
        }
        co_return created;
    };
    auto *editor = new CiktiTasarimPage(std::move(design), m_parameters, std::move(onSave));
    // Set before the await, so that openEditor() can return the page while it is open.
    m_editor = editor;
    core::PageOptions options;
    options.noAppBar = true;
    QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(editor, this, options);
    co_await std::move(opened);
    // The list is refreshed whether or not anything was saved, provided it still exists.
    if (self)
        self->refresh();
}

QCoro::Task<> CiktiTasarimlari::printDesign(widget::TasarimModel design)
{
    // Prefers the application's main context and falls back on this widget when there is none.
    // Held by QPointer, it turns null if that widget is destroyed before the print starts.
    QPointer<QWidget> context = core::AppContext::instance().mainContext
                                    ? core::AppContext::instance().mainContext
                                    : QPointer<QWidget>(this);
    core::LoaderDialogOptions options;
    // Both values are captured by copy, as the callback runs later, from the dialog. The design is
    // printed with a default-constructed TasarimParameters, not with values from a record.
    options.onExec = [context, design]() -> QCoro::Task<core::RestResult> {
        QCoro::Task<bool> printing =
            widget::BiletExporter::autoPrint(context, design, widget::TasarimParameters());
        const bool printed = co_await std::move(printing);
        // autoPrint reports a plain bool, while the dialog's callback returns a RestResult, so
        // failure is given a translated message here.
        if (printed)
            co_return core::RestResult::ok();
        co_return core::RestResult::failure(Lang::txt(QStringLiteral("cikti_basarisiz_oldu")));
    };
    QCoro::Task<bool> running = core::Manager::loaderDialog(this, std::move(options));
    co_await std::move(running);
}

// Returns the page as a plain QWidget, so a caller needs no knowledge of the class. The parent, if
// given, owns it.
QWidget *createCiktiTasarimlari(QWidget *parent)
{
    return new CiktiTasarimlari(parent);
}

} // namespace brinvale::tasarim
