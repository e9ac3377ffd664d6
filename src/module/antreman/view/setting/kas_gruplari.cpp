/*
 * Describes the muscle group list as data for the shared record list page: texts, looks, and the
 * four server calls as lambdas over one AntremanApi. createKasGruplariPage hands that descriptor
 * to recordlist::startedPage together with the compose step, which adds the header, the add button
 * and the input limit. The key "name" ties the parts together: the field, both writing calls and
 * the tuned input use it, so it must change in all of them at once.
 */
#include "module/antreman/public/kas_gruplari.h"

#include "core/i18n/lang.h"
#include "module/antreman/api/antreman_api.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/input/s_text_input.h"

#include <QPushButton>
#include <memory>

namespace antreman {

using core::Lang;
using recordlist::Descriptor;

Descriptor kasGruplariDescriptor()
{
    Descriptor d;
    d.topic = QStringLiteral("kasGruplari");
    d.logName = QStringLiteral("kasgruplari");
    // The only field of a record. Its refusal and caption are language keys, not finished texts,
    // like the other *Key values here.
    d.fields = {{.key = QStringLiteral("name"),
                 .required = true,
                 .refusalKey = QStringLiteral("kas_grubu_adi_bos"),
                 .captionKey = QStringLiteral("kas_grubu_adi")}};
    d.addKey = QStringLiteral("yeni_kas_grubu");
    d.form.saveKey = QStringLiteral("kaydet");
    d.form.updateKey = QStringLiteral("guncelle");
    d.notices.added = QStringLiteral("grup_eklendi");
    d.notices.updated = QStringLiteral("guncellendi");
    d.notices.removed = QStringLiteral("grup_silindi");
    // Refusals are the server's own words: under the form's field, or as the delete's toast.
    d.form.refusal = recordlist::FormRefusal::form;
    d.form.cancel = false;
    d.form.dialogName = QStringLiteral("kasGrubuDialog");
    d.icon = QStringLiteral("fitness_center");
    recordlist::CardLook card = recordlist::CardLook::tinted();
    card.nameSize = 17;
    card.padding = 9;
    card.buttonSize = 24;
    card.rowHeight = 40;
    card.buttonGap = 6;
    d.cards = recordlist::RecordCardDelegate::with(std::move(card));
    d.listTopPadding = 4;
    d.notices.successColor = widget::Template::toastColor(QStringLiteral("success"));
    d.deletion.confirmKey = QStringLiteral("onayla");
    // The plain yes/no question, without a title or a text.
    d.deletion.question = [](const QJsonObject &) { return recordlist::DeleteQuestion{}; };
    // The groups stay in the order the server gives them.
    d.sort = recordlist::asServed;
    // Each lambda copies the shared pointer, so the api object lives as long as one of the calls
    // is held, well after this function has returned.
    auto api = std::make_shared<AntremanApi>();
    d.calls.list = [api] { return api->getKasGruplari(); };
    // A missing or non-string name reads as an empty string here; this lambda checks nothing
    // itself, and the field's required flag is what asks for a value.
    d.calls.create = [api](QJsonObject values) {
        return api->kasGrubuEkle(values.value(QLatin1String("name")).toString());
    };
    d.calls.update = [api](QString id, QJsonObject values) {
        return api->kasGrubuGuncelle(std::move(id), values.value(QLatin1String("name")).toString());
    };
    d.calls.remove = [api](QString id) { return api->kasGrubuSil(std::move(id)); };
    return d;
}

void composeKasGruplariPage(recordlist::RecordListPage &page)
{
    // The add button is a pill in the secondary colour among the bar's centred items.
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // The caption comes from the page's own descriptor, so addKey is the single place to change
    // it.
    auto *pill =
        new QPushButton(tmpl::MaterialIcon::icon(QStringLiteral("add"), colors.onSecondary, 18),
                        Lang::txt(page.descriptor().addKey));
    pill->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border-radius:8px;"
                                       "padding:8px 14px;font-weight:700;}")
                            .arg(colors.secondary.name(), colors.onSecondary.name()));
    // The page is the connection's context object, so the connection ends with the page and the
    // captured reference is not used after it.
    QObject::connect(pill, &QPushButton::clicked, &page, [&page] { page.requestAdd(); });
    page.setAddButton(pill);
    // The header's own add slot is none because the pill already comes in through items.
    page.addHeader(new recordlist::AppBarHeader({.backLabelKey = QStringLiteral("kas_gruplari"),
                                                 .backWidth = 140,
                                                 .refresh = true,
                                                 .add = recordlist::AppBarHeader::Add::none,
                                                 .items = {pill}}));
    // A name of at most 100 characters, with its counter.
    page.tuneInput(QStringLiteral("name"),
                   [](widget::STextInputOptions &options) { options.maxLength = 100; });
    // The form is its field and the save: no title over them.
    QObject::connect(&page, &recordlist::RecordListPage::formOpened, &page,
                     [](recordlist::RecordFormDialog *form) { form->titleLabel()->hide(); });
}

QWidget *createKasGruplariPage()
{
    // Passes the compose function itself, not its result: it needs a RecordListPage, which does
    // not exist yet at this point.
    return recordlist::startedPage(kasGruplariDescriptor(), composeKasGruplariPage);
}

} // namespace antreman
