#pragma once

// `BesinBlog`: the nutrition articles as a paged column report (date, banner, title, edit and
// delete), with "yeni_makale" to write one. The article form takes a title, a banner from the
// club's file storage (or its stored path typed in) with its preview, and the text. A refused
// save keeps the dialog open with what was entered.

#include "module/diyetisyen/api/diyetisyen_api.h"
#include "page/manager.h"
#include "page/overlay_dialog.h"
#include "report/page/core_auto_report_page.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace widget {
class STextInput;
class TextController;
} // namespace widget

namespace diyetisyen {

//! The article form: add (no article) or edit. Closes after a successful save.
class BesinBlogDialog final : public core::OverlayDialog
{
    Q_OBJECT
public:
    //! POSTs or PATCHes the article; `DiyetisyenBesinBlogApi`'s unless a test replaces it.
    using SaveCall = std::function<QCoro::Task<core::RestResult>(
        std::optional<QString> id, QString bannerUrl, QString description, QString title)>;

    BesinBlogDialog(QWidget *window, std::optional<QJsonObject> article, SaveCall save = {});

    widget::TextController *titleField() const { return m_title; }
    widget::TextController *bannerField() const { return m_banner; }
    widget::TextController *textField() const { return m_text; }
    QPushButton *saveButton() const { return m_save; }
    //! The storage picker of the banner.
    QWidget *bannerPicker() const { return m_picker; }
    //! The banner's preview; rebuilt when the path changes.
    QWidget *preview() const { return m_preview; }
    bool isSaving() const { return m_saving; }

    //! Puts a chosen stored file's "fileName" into the banner path.
    void chooseFile(const QJsonObject &file);
    QCoro::Task<> save();

private:
    void rebuildPreview();
    void setSaving(bool saving);

    std::optional<QString> m_id;
    SaveCall m_call;
    widget::TextController *m_title = nullptr;
    widget::TextController *m_banner = nullptr;
    widget::TextController *m_text = nullptr;
    QStackedWidget *m_body = nullptr;
    QWidget *m_formPage = nullptr;
    QVBoxLayout *m_previewHolder = nullptr;
    QPointer<QWidget> m_preview;
    QWidget *m_picker = nullptr;
    QPushButton *m_save = nullptr;
    bool m_saving = false;
};

class BesinBlog final : public QWidget, public report::AutoReport, public core::Manager
{
    Q_OBJECT
public:
    explicit BesinBlog(QWidget *parent = nullptr);

    //! The query sent last: "limit", "skip".
    const QJsonObject &lastQuery() const { return m_lastQuery; }
    report::ReportModelPtr reportModel() const { return m_model; }
    //! The "createdAt" cell: "dd-MM-yyyy HH:mm" in local time; empty for no value.
    static QString dateText(const QJsonValue &value);

    //! The dialog open now.
    BesinBlogDialog *openDialog() const { return m_dialog; }

    //! Opens the form for a new article (none) or the article of a row; queries again when it
    //! has closed, however it was closed.
    QCoro::Task<> openForm(std::optional<QJsonObject> article);
    //! Asks, deletes the article of a row and queries again; a row without an id does nothing.
    QCoro::Task<> deleteArticle(QJsonObject article);

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::AutoReportColumn> sColumns() override;
    bool sIncludeServerColumns() const override { return false; }
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    QList<QWidget *> sExtraFilters(report::ReportNotifier &engine) override;

private:
    report::ReportModelPtr m_model;
    DiyetisyenBesinBlogApi m_api;
    QJsonObject m_lastQuery;
    QPointer<BesinBlogDialog> m_dialog;
};

} // namespace diyetisyen
