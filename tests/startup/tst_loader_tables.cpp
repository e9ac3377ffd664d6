// The relocation tables given back after the start: their pages leave the process, and what
// the loader does afterwards (binding a library loaded later, lazily bound calls) still works.

#include "core/app/loader_tables.h"
#include "core/app/plugin_library.h"
#include "widget/qr/qr_code_entry.h"

#include <QFile>
#include <QTest>
#include <QWidget>
#include <cstring>
#include <link.h>

namespace {

struct Table
{
    quintptr start = 0;
    quintptr end = 0;
};

// The relocation table of Qt Widgets (27,000 entries), as the loader sees it.
Table widgetsTable()
{
    Table table;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            if (!info->dlpi_name || !strstr(info->dlpi_name, "libQt6Widgets"))
                return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                if (info->dlpi_phdr[i].p_type != PT_DYNAMIC)
                    continue;
                auto *entry = reinterpret_cast<const ElfW(Dyn) *>(info->dlpi_addr +
                                                                  info->dlpi_phdr[i].p_vaddr);
                auto &found = *static_cast<Table *>(data);
                for (; entry->d_tag != DT_NULL; ++entry) {
                    if (entry->d_tag == DT_RELA)
                        found.start = entry->d_un.d_ptr < info->dlpi_addr
                                          ? info->dlpi_addr + entry->d_un.d_ptr
                                          : entry->d_un.d_ptr;
                    if (entry->d_tag == DT_RELASZ)
                        found.end = entry->d_un.d_val;
                }
                found.end += found.start;
            }
            return 1;
        },
        &table);
    return table;
}

// How many of the whole pages in [start, end) are mapped into the process now.
int residentPages(quintptr start, quintptr end)
{
    QFile pagemap(QStringLiteral("/proc/self/pagemap"));
    if (!pagemap.open(QIODevice::ReadOnly))
        return -1;
    int resident = 0;
    for (quintptr page = (start + 4095) / 4096; page < end / 4096; ++page) {
        quint64 entry = 0;
        if (!pagemap.seek(qint64(page * 8)) ||
            pagemap.read(reinterpret_cast<char *>(&entry), 8) != 8)
            return -1;
        resident += (entry >> 63) & 1;
    }
    return resident;
}

} // namespace

class TestLoaderTables : public QObject
{
    Q_OBJECT

private slots:
    void theTablesLeaveAndTheLoaderStillBinds()
    {
        const Table table = widgetsTable();
        QVERIFY(table.end - table.start > 3 * 4096);
        // Read now, as the loader did at the start.
        volatile char sum = 0;
        for (quintptr at = table.start; at < table.end; at += 512)
            sum = char(sum + *reinterpret_cast<const char *>(at));
        QVERIFY(residentPages(table.start, table.end) > 0);

        QVERIFY(core::releaseRelocationTables() >= (table.end - table.start) / 2);
        QCOMPARE(residentPages(table.start, table.end), 0);

        // A library loaded afterwards is bound against the program and Qt, and its code runs.
        QString error;
        const auto *qr = core::pluginTable<widget::QrCodeEntry>(widget::kQrCodeLibrary, &error);
        QVERIFY2(qr, qPrintable(error));
        int width = 0;
        QByteArray modules;
        QVERIFY(
            qr->encode(QByteArrayLiteral("12345"), widget::QrCodeEntry::kLevelM, &width, &modules));
        QCOMPARE(modules.size(), width * width);
        // Calls into Qt never made before still bind lazily.
        QWidget window;
        window.setWindowTitle(QStringLiteral("Üye"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Üye"));
    }
};

QTEST_MAIN(TestLoaderTables)
#include "tst_loader_tables.moc"
