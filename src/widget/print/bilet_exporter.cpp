#include "widget/print/bilet_exporter.h"

#include "core/i18n/lang.h"
#include "widget/print/design_renderer.h"
#include "widget/print/print_seams.h"

#include <QLoggingCategory>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

namespace widget {

namespace {

Q_LOGGING_CATEGORY(lcBiletExporter, "stravon.widget.print.design")

constexpr int kMaxJobNameLength = 60;

// Logged outside the coroutine: the logging macro's local would live in its frame.
void logPrintFailure(const QString &job)
{
    qCWarning(lcBiletExporter).noquote() << "The design was not printed:" << job;
}

// One page of the design's size, without margins: the design places everything itself.
QPageLayout designPageLayout(const TasarimModel &design)
{
    const QPageSize size(QSizeF(design.pageWidthMm, design.pageHeightMm), QPageSize::Millimeter,
                         QString(), QPageSize::ExactMatch);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

bool paintOn(QPagedPaintDevice *device, const TasarimModel &design)
{
    QPainter painter;
    if (!painter.begin(device))
        return false;
    // The page fills the device: its width in device pixels over its width in millimetres.
    if (design.pageWidthMm > 0)
        DesignRenderer::paint(painter, design, device->width() / design.pageWidthMm);
    return painter.end();
}

} // namespace

MissingDesignError::MissingDesignError()
    : std::runtime_error(core::Lang::txt(QStringLiteral("yazdirilacak_tasarim_yok")).toStdString())
{}

QString BiletExporter::jobName(const TasarimModel &design)
{
    QString name;
    for (const QChar c : design.name) {
        if (c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_')
            name.append(c);
    }
    name = name.simplified().left(kMaxJobNameLength).trimmed();
    return name.isEmpty() ? QStringLiteral("tasarim") : name;
}

QCoro::Task<bool> BiletExporter::autoPrint(QPointer<QWidget> context,
                                           std::optional<TasarimModel> design,
                                           TasarimParameters parameters)
{
    if (!design)
        throw MissingDesignError();
    const TasarimModel filled = design->withRuntimeParameters(parameters);
    PrintJob job{jobName(filled), designPageLayout(filled)};
    const QString name = job.name;
    QCoro::Task<std::unique_ptr<QPagedPaintDevice>> opening =
        PrintSeams::printer().open(context, std::move(job));
    std::unique_ptr<QPagedPaintDevice> device = co_await std::move(opening);
    if (!device)
        co_return false;
    const bool painted = paintOn(device.get(), filled);
    const bool ok = painted && PrintSeams::printer().succeeded(*device);
    // The job is submitted when its device goes.
    device.reset();
    if (!ok)
        logPrintFailure(name);
    co_return ok;
}

} // namespace widget
