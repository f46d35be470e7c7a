#include "platform/java/jni_java_side.h"

#include "platform/base/encoding.h"
#include "platform/base/errors.h"
#include "platform/base/text.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"

#include <dlfcn.h>
#include <jni.h>

#include <bit>

namespace
{
// JNI's own UTF-8 is a dialect that spells emoji and NUL differently, so text crosses as UTF-16.
constexpr Encoding JavaChars =
    std::endian::native == std::endian::little ? Encoding::UTF16LittleEndian : Encoding::UTF16BigEndian;

jstring ToJava(JNIEnv& java, const std::optional<std::string>& text)
{
    if (!text)
        return nullptr;
    const std::string bytes = EncodeText(*text, JavaChars);
    return java.NewString(reinterpret_cast<const jchar*>(bytes.data()), bytes.size() / sizeof(jchar));
}

std::optional<std::string> FromJava(JNIEnv& java, jobject object)
{
    if (!object)
        return {};

    // Behind a byte-order mark of ours, the text's first character cannot be taken for one.
    const auto text = static_cast<jstring>(object);
    const jsize length = java.GetStringLength(text);
    std::vector<jchar> chars(1 + length, u'\uFEFF');
    java.GetStringRegion(text, 0, length, chars.data() + 1);
    return DecodeText({reinterpret_cast<const char*>(chars.data()), chars.size() * sizeof(jchar)}, JavaChars);
}

/// Where Java's threads leave their messages. They run until the process is gone, so this is never destroyed.
std::shared_ptr<Mailbox>& Inbox()
{
    static auto* const inbox = new std::shared_ptr<Mailbox>();
    return *inbox;
}

void JNICALL SendMessage(JNIEnv* java, jclass, jstring objectName, jstring method, jstring argument)
{
    Inbox()->Post([objectName = FromJava(*java, objectName), method = FromJava(*java, method),
                   argument = FromJava(*java, argument)] {
        if (const Ref<SceneObject> object = objectName ? SceneObject::Find(*objectName) : nullptr)
            object->SendMessage(method.value_or(""), argument ? Variant(*argument) : Variant());
    });
}

JNIEnv& StartMachine(const std::string& classPath)
{
    void* const library = dlopen(JVM_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
    void* const create = library ? dlsym(library, "JNI_CreateJavaVM") : nullptr;
    if (!create)
        throw IoError(fmt::format("Java cannot be loaded: {}", dlerror()));

    std::string settings[] = {
        "-Djava.class.path=" + classPath,
        "-Xrs",             // SIGINT and SIGTERM stay ours.
        "-Xss8m",           // Otherwise the machine cuts the main thread's stack down to its own default.
        "-XX:-UsePerfData", // The machine is never shut down, so its statistics file would stay behind.
    };
    std::vector<JavaVMOption> options;
    for (std::string& setting : settings)
        options.push_back({setting.data()});

    JavaVMInitArgs arguments{JNI_VERSION_1_8, static_cast<jint>(options.size()), options.data()};
    JavaVM* machine = nullptr;
    void* java = nullptr;
    if (const jint result = reinterpret_cast<decltype(&JNI_CreateJavaVM)>(create)(&machine, &java, &arguments))
        throw IoError(fmt::format("Java does not start: JNI error {}", result));
    return *static_cast<JNIEnv*>(java);
}

/// One excursion into Java. It frees the local references that were made meanwhile, which nothing else would: the main
/// thread never returns to Java.
class Visit
{
public:
    /// `purpose` begins the message of any failure.
    Visit(JNIEnv& java, std::string purpose) : java(java), purpose(std::move(purpose))
    {
        Checked(java.PushLocalFrame(MostReferences));
    }

    ~Visit() { java.PopLocalFrame(nullptr); }
    Visit(const Visit&) = delete;

    /// Throws what Java has thrown.
    void Check() const
    {
        const jthrowable thrown = java.ExceptionOccurred();
        if (!thrown)
            return;

        java.ExceptionClear();
        const jmethodID toString = java.GetMethodID(java.GetObjectClass(thrown), "toString", "()Ljava/lang/String;");
        const jobject description = toString ? java.CallObjectMethod(thrown, toString) : nullptr;
        java.ExceptionClear();
        throw Error(purpose + ": " + FromJava(java, description).value_or("a Java exception"));
    }

    template <class Result>
    Result Checked(Result result) const
    {
        Check();
        return result;
    }

    /// Unlike `FindClass`, it does not run the class's initialisers, which may already want to send a message.
    jclass LoadClass(const std::string& name) const
    {
        const jclass type = Checked(java.FindClass("java/lang/ClassLoader"));
        const jmethodID get =
            Checked(java.GetStaticMethodID(type, "getSystemClassLoader", "()Ljava/lang/ClassLoader;"));
        const jmethodID load = Checked(java.GetMethodID(type, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;"));
        const jobject loader = Checked(java.CallStaticObjectMethod(type, get));
        return static_cast<jclass>(Checked(java.CallObjectMethod(loader, load, Checked(ToJava(java, name)))));
    }

private:
    static constexpr jint MostReferences = 16;

    JNIEnv& java;
    std::string purpose;
};

class JniJavaSide final : public JavaSide
{
public:
    explicit JniJavaSide(const std::string& classPath) : java(StartMachine(classPath))
    {
        Inbox() = Engine::Current().Mail();

        char name[] = "sendMessage", signature[] = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
        const JNINativeMethod method{name, signature, reinterpret_cast<void*>(&SendMessage)};
        const Visit visit(java, classPath);
        java.RegisterNatives(visit.LoadClass(BridgeClass), &method, 1);
        java.ExceptionClear(); // A Java side that has nothing to say need not declare the method.
    }

    void CallVoid(const JavaCall& call) override { Call(call, false); }
    std::optional<std::string> CallForText(const JavaCall& call) override { return Call(call, true); }

private:
    std::optional<std::string> Call(const JavaCall& call, bool answers)
    {
        const Visit visit(java, call.className + "." + call.method);
        const std::string signature = fmt::format("({}Ljava/lang/String;){}", std::string(call.numbers.size(), 'I'),
                                                  answers ? "Ljava/lang/String;" : "V");
        const jclass type = visit.Checked(java.FindClass(ReplaceAll(call.className, ".", "/").c_str()));
        const jmethodID method = visit.Checked(java.GetStaticMethodID(type, call.method.c_str(), signature.c_str()));

        std::vector<jvalue> arguments;
        for (int number : call.numbers)
            arguments.push_back({.i = number});
        arguments.push_back({.l = visit.Checked(ToJava(java, call.text))});

        if (answers)
            return FromJava(java, visit.Checked(java.CallStaticObjectMethodA(type, method, arguments.data())));
        java.CallStaticVoidMethodA(type, method, arguments.data());
        visit.Check();
        return {};
    }

    JNIEnv& java;
};
} // namespace

std::unique_ptr<JavaSide> StartJavaSide(const std::string& classPath)
{
    return std::make_unique<JniJavaSide>(classPath);
}
