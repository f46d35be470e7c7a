#pragma once

#include "platform/java/java_side.h"

/// Starts a Java virtual machine, which a process can do once, and answers the Java side that lives in it. Calls are
/// made on the thread that started it. Throws when the machine does not start or the bridge class is not found.
///
/// The bridge class may declare
///
///     public static native void sendMessage(String objectName, String method, String argument);
///
/// and call it from any thread. At the start of the next frame the active scene object of that name gets the message;
/// when there is none, it is lost.
std::unique_ptr<JavaSide> StartJavaSide(const std::string& classPath);
