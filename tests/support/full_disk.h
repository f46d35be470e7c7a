#pragma once

#include <sys/resource.h>

#include <csignal>

/// While it lives, a write fails where it would take any file of this process past `room` bytes.
class FullDisk
{
public:
    explicit FullDisk(rlim_t room)
    {
        getrlimit(RLIMIT_FSIZE, &before);
        const rlimit limit{room, before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }

    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, handlerBefore);
    }

    FullDisk(const FullDisk&) = delete;

private:
    rlimit before{};
    void (*handlerBefore)(int) = std::signal(SIGXFSZ, SIG_IGN);
};
