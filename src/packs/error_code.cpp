#include "packs/error_code.h"

#include "platform/reflect/registry.h"

void DescribeErrorCodes(Registry& types)
{
    using enum emErrorCode;
    types.Enum<emErrorCode>("emErrorCode", {{"None", None},
                                            {"ParameterError", ParameterError},
                                            {"TimeOut", TimeOut},
                                            {"PreprocessError", PreprocessError},
                                            {"LoadMainManifestFailed", LoadMainManifestFailed},
                                            {"LoadResourcesManiFestFailed", LoadResourcesManiFestFailed},
                                            {"LoadResourcesPackagesFailed", LoadResourcesPackagesFailed},
                                            {"LoadNewMainManifestFailed", LoadNewMainManifestFailed},
                                            {"LoadNewResourcesManiFestFailed", LoadNewResourcesManiFestFailed},
                                            {"NotFindAssetBundle", NotFindAssetBundle},
                                            {"InvalidURL", InvalidURL},
                                            {"ServerNoResponse", ServerNoResponse},
                                            {"DownloadFailed", DownloadFailed},
                                            {"DownloadMainConfigFileFailed", DownloadMainConfigFileFailed},
                                            {"DownloadAssetBundleFailed", DownloadAssetBundleFailed},
                                            {"InvalidPackageName", InvalidPackageName}});
}
