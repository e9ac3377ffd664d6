#include "module/intelligence/view/workflow/workflow_template_field.h"

#include "core/i18n/lang.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace intelligence::workflow {

using core::Lang;

namespace {

const QRegularExpression &placeholderPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\{\\{([^}]+)\\}\\}"));
    return pattern;
}

const QHash<QString, QString> &sampleValues()
{
    static const QHash<QString, QString> samples = {
        {QStringLiteral("leadId"), QStringLiteral("L-1024")},
        {QStringLiteral("lead.name"), QStringLiteral("Ayşe Yılmaz")},
        {QStringLiteral("lead.score"), QStringLiteral("80")},
        {QStringLiteral("lead.owner"), QStringLiteral("Mehmet Demir")},
        {QStringLiteral("lead.gsmNo"), QStringLiteral("05321234567")},
        {QStringLiteral("lead.email"), QStringLiteral("ayse@ornek.com")},
        {QStringLiteral("userId"), QStringLiteral("U-2048")},
        {QStringLiteral("user.name"), QStringLiteral("Mehmet Demir")},
        {QStringLiteral("user.email"), QStringLiteral("mehmet@ornek.com")},
        {QStringLiteral("user.gsmNo"), QStringLiteral("05331234567")},
        {QStringLiteral("user.branch"), QStringLiteral("Kadıköy")},
        {QStringLiteral("paymentId"), QStringLiteral("P-4096")},
        {QStringLiteral("payment.amount"), QStringLiteral("1.250,00 ₺")},
    };
    return samples;
}

// The sample values that are words of the interface language, by their catalogue keys.
const QHash<QString, QString> &sampleTextKeys()
{
    static const QHash<QString, QString> keys = {
        {QStringLiteral("lead.status"), QStringLiteral("wf_sample_status")},
        {QStringLiteral("lead.oldStatus"), QStringLiteral("c_new")},
        {QStringLiteral("lead.source"), QStringLiteral("wf_sample_source")},
        {QStringLiteral("payment.type"), QStringLiteral("wf_sample_payment_type")},
    };
    return keys;
}

QString sampleValue(const QString &name)
{
    if (const auto key = sampleTextKeys().constFind(name); key != sampleTextKeys().constEnd())
        return Lang::txt(key.value());
    return sampleValues().value(name, QStringLiteral("«") + name + QStringLiteral("»"));
}

} // namespace

bool hasTemplate(const QString &text)
{
    return placeholderPattern().match(text).hasMatch();
}

QString templatePreview(const QString &text)
{
    QString out;
    qsizetype last = 0;
    QRegularExpressionMatchIterator it = placeholderPattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        out += text.mid(last, match.capturedStart() - last);
        const QString name = match.captured(1).trimmed();
        out += sampleValue(name);
        last = match.capturedEnd();
    }
    return out + text.mid(last);
}

Inserted insertField(const QString &text, int cursor, const QString &name)
{
    const int at = cursor < 0 || cursor > text.size() ? int(text.size()) : cursor;
    const bool opened = at >= 2 && text.mid(at - 2, 2) == u"{{";
    const QString inserted =
        (opened ? QString() : QStringLiteral("{{")) + name + QStringLiteral("}}");
    return {text.left(at) + inserted + text.mid(at), at + int(inserted.size())};
}

TemplateTextField::TemplateTextField(const QString &value, const QStringList &fields,
                                     QWidget *parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(value, this))
    , m_preview(new QLabel(this))
    , m_menu(new QMenu(this))
    , m_fields(fields)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    m_edit->setPlaceholderText(QStringLiteral("{{alan}} kullanabilirsiniz"));
    // Placeholders read left to right in every language.
    m_edit->setLayoutDirection(Qt::LeftToRight);
    row->addWidget(m_edit, 1);
    for (const QString &field : fields) {
        QAction *action = m_menu->addAction(QStringLiteral("{{") + field + QStringLiteral("}}"));
        connect(action, &QAction::triggered, this, [this, field] { insert(field); });
    }
    if (!fields.isEmpty()) {
        auto *add = new QPushButton(QStringLiteral("{ }"), this);
        add->setToolTip(Lang::txt(QStringLiteral("wf_add_field")));
        add->setFixedWidth(34);
        connect(add, &QPushButton::clicked, this, &TemplateTextField::openList);
        row->addWidget(add);
    }
    column->addLayout(row);
    m_preview->setStyleSheet(QStringLiteral(
        "background:#ECFDF5;color:#047857;border-radius:6px;padding:4px;font-family:monospace;"));
    m_preview->setLayoutDirection(Qt::LeftToRight);
    m_preview->setWordWrap(true);
    column->addWidget(m_preview);
    refreshPreview();
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString &text) {
        refreshPreview();
        emit changed(text);
        const int cursor = m_edit->cursorPosition();
        if (cursor >= 2 && text.mid(cursor - 2, 2) == u"{{")
            openList();
    });
}

QString TemplateTextField::text() const
{
    return m_edit->text();
}

void TemplateTextField::insert(const QString &name)
{
    const Inserted result = insertField(
        m_edit->text(),
        m_edit->hasFocus() || m_edit->cursorPosition() > 0 ? m_edit->cursorPosition() : -1, name);
    m_menu->hide();
    m_edit->setText(result.text);
    m_edit->setCursorPosition(result.cursor);
    refreshPreview();
    emit changed(result.text);
}

void TemplateTextField::refreshPreview()
{
    const QString text = m_edit->text();
    m_preview->setVisible(hasTemplate(text));
    m_preview->setText(templatePreview(text));
}

void TemplateTextField::openList()
{
    m_menu->popup(m_edit->mapToGlobal(QPoint(0, m_edit->height())));
}

} // namespace intelligence::workflow
