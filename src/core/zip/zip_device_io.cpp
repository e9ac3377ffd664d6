/*
 * Lets minizip work on a QIODevice by giving it a set of C callbacks. openDevice() receives the
 * device in place of a path and returns it as the stream, which minizip then passes to the other
 * callbacks. They keep no state of their own and translate Qt's results into the codes minizip
 * expects.
 */
#include "core/zip/zip_device_io.h"

#include <QFileDevice>
#include <QIODevice>

namespace core {

namespace {

QIODevice *deviceOf(voidpf stream)
{
    return static_cast<QIODevice *>(stream);
}

voidpf ZCALLBACK openDevice(voidpf, const void *path, int mode)
{
    auto *device = static_cast<QIODevice *>(const_cast<void *>(path));
    if (!device)
        return nullptr;
    // A device that is already open is used as it stands, with its present mode and position.
    if (device->isOpen())
        return device;
    QIODevice::OpenMode openMode = QIODevice::ReadOnly;
    // Tested first because a create request also carries the write bit and would otherwise open as
    // ReadWrite, without truncating. Read plus existing is 5, and 5 masked with the filter 3
    // leaves 1, which stays ReadOnly.
    if (mode & ZLIB_FILEFUNC_MODE_CREATE)
        openMode = QIODevice::WriteOnly | QIODevice::Truncate;
    else if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ)
        openMode = QIODevice::ReadWrite;
    return device->open(openMode) ? device : nullptr;
}

uLong ZCALLBACK readDevice(voidpf, voidpf stream, void *buffer, uLong size)
{
    const qint64 count = deviceOf(stream)->read(static_cast<char *>(buffer), qint64(size));
    // Qt's -1 would become a huge unsigned count, so a failure is reported as nothing read.
    return count < 0 ? 0 : uLong(count);
}

uLong ZCALLBACK writeDevice(voidpf, voidpf stream, const void *buffer, uLong size)
{
    const qint64 count = deviceOf(stream)->write(static_cast<const char *>(buffer), qint64(size));
    return count < 0 ? 0 : uLong(count);
}

ZPOS64_T ZCALLBACK tellDevice(voidpf, voidpf stream)
{
    const qint64 position = deviceOf(stream)->pos();
    return position < 0 ? ZPOS64_T(-1) : ZPOS64_T(position);
}

long ZCALLBACK seekDevice(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    QIODevice *device = deviceOf(stream);
    // The cast turns a wrapped offset back into a negative distance: -4 from position 100 gives
    // 96. A target before the start is refused below.
    const auto distance = qint64(offset);
    qint64 target = distance;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        target = device->pos() + distance;
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        target = device->size() + distance;
    else if (origin != ZLIB_FILEFUNC_SEEK_SET)
        return -1;
    return target >= 0 && device->seek(target) ? 0 : -1;
}

int ZCALLBACK closeDevice(voidpf, voidpf stream)
{
    deviceOf(stream)->close();
    return 0;
}

int ZCALLBACK deviceError(voidpf, voidpf stream)
{
    // Only file devices keep an error code; for others, such as a buffer, the cast gives null and
    // no error is reported.
    const auto *file = qobject_cast<const QFileDevice *>(deviceOf(stream));
    return file && file->error() != QFileDevice::NoError ? 1 : 0;
}

} // namespace

zlib_filefunc64_def deviceFileFunctions()
{
    zlib_filefunc64_def functions{};
    functions.zopen64_file = openDevice;
    functions.zread_file = readDevice;
    functions.zwrite_file = writeDevice;
    functions.ztell64_file = tellDevice;
    functions.zseek64_file = seekDevice;
    functions.zclose_file = closeDevice;
    functions.zerror_file = deviceError;
    // The callbacks ignore their first argument, since the stream already is the device.
    functions.opaque = nullptr;
    return functions;
}

} // namespace core
