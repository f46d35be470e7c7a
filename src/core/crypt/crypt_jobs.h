#pragma once

#include "platform/base/callback.h"

#include <string>

class Registry;

// Each job has a thread, and a scene object that watches it and calls back on the main thread. A job that fails logs
// why and still calls back. Destroying the object ends the job without a call.

namespace TOLVO::CryptUtils
{
using JobCallback = Callback<void(std::string)>;

/// The callback gets the digest as `Md5` gives it, or the empty text after a failure.
void Md5Asyn(std::string bytes, JobCallback onfinished);
void Md5FromFileAsyn(std::string filePath, JobCallback onfinished);

/// The callback gets `key`. After a failure `outFile` is as it was.
void CompressFileLZMAAsyn(std::string inFile, std::string outFile, std::string key, JobCallback onFinished);
void DecompressFileLZMAAsyn(std::string inFile, std::string outFile, std::string key, JobCallback onFinished);

void DescribeJobs(Registry& types);
} // namespace TOLVO::CryptUtils
