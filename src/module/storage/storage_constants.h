#pragma once

// Names the file storage module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace storage {

//! The module's name in the registry, in permission keys and its server module path.
inline constexpr QLatin1StringView kModuleName{"storage"};

// Permission codes the client tests; the module declares three more that guard operations the
// client does not offer.
inline constexpr QLatin1StringView kAccessPermission{"access"};
inline constexpr QLatin1StringView kUploadPermission{"upload"};
inline constexpr QLatin1StringView kRemoveFilePermission{"removeFile"};

//! The all-operations group the entry goes into (declared by the base module).
inline constexpr QLatin1StringView kEntryGroup{"ayar_sistem"};

// Wire names.
inline constexpr QLatin1StringView kFoldersEndpoint{"folders"};
inline constexpr QLatin1StringView kListEndpoint{"list/"};
inline constexpr QLatin1StringView kCreateFolderEndpoint{"create-folder"};
inline constexpr QLatin1StringView kRemoveFileEndpoint{"remove-file/"};
inline constexpr QLatin1StringView kUploadEndpoint{"upload/"};
inline constexpr QLatin1StringView kFolderName{"folderName"};
inline constexpr QLatin1StringView kFolderCode{"folderCode"};
inline constexpr QLatin1StringView kMediaCount{"mediaCount"};
inline constexpr QLatin1StringView kRootFolder{"rootFolder"};
inline constexpr QLatin1StringView kFileName{"fileName"};
inline constexpr QLatin1StringView kFileClass{"Storage"};

//! Files asked for per folder; no further page is asked for.
inline constexpr int kPageSize = 20;

} // namespace storage
