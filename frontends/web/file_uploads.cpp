#include "frontends/web/file_uploads.h"

#include <emscripten.h>

#include <array>
#include <filesystem>
#include <string>

#include "shared/added_price_file.h"
#include "shared/host_path.h"

namespace vsl {
namespace {

// Where the page leaves the bytes of a file it has received.
constexpr const char* kReceivedFile = "/tmp/received-upload";

// clang-format off
// The name of the first file waiting (into `name`) and its size; -1 when none waits.
EM_JS(double, page_next_upload, (char* name, int nameSize), {
    return Module.web.nextUpload(name, nameSize);
});
EM_JS(void, page_drop_upload, (), {
    Module.web.dropUpload();
});
// The first file's bytes into `path`: 1, or 0 when the browser could not read them.
EM_ASYNC_JS(int, page_take_upload, (const char* path), {
    return await Module.web.takeUpload(UTF8ToString(path));
});
// 0 Merge, 1 Replace, 2 Cancel, as the person answers.
EM_ASYNC_JS(int, page_ask_add_choice, (const char* question), {
    return await Module.web.askAddChoice(UTF8ToString(question));
});
EM_JS(void, page_added, (const char* text), {
    Module.web.added(UTF8ToString(text));
});
// clang-format on

AddChoice askChoice(const AddedFile& added) {
    switch (page_ask_add_choice(addChoiceQuestion(added).c_str())) {
        case 0: return AddChoice::Merge;
        case 1: return AddChoice::Replace;
        default: return AddChoice::Cancel;
    }
}

void addOne(const std::string& name, double size) {
    if (const std::string refusal = addedFileRefusal(name, static_cast<std::uintmax_t>(size)); !refusal.empty()) {
        page_drop_upload();
        page_added((name + ": " + refusal).c_str());
        return;
    }
    if (!page_take_upload(kReceivedFile)) {
        page_added((name + ": Sorry, that file cannot be read.").c_str());
        return;
    }
    const PathContext context = processPathContext("");
    const AddedFile added = readAddedFile(name, kReceivedFile, settingsForAddedFiles(context), context);
    std::error_code ignored;
    std::filesystem::remove(kReceivedFile, ignored);
    const bool ask = added.refusal.empty() && added.daysThere >= 0;
    page_added(addFile(added, ask ? askChoice(added) : AddChoice::Replace).c_str());
}

}  // namespace

void serveFileUploads() {
    std::array<char, 256> name{};
    for (double size = page_next_upload(name.data(), static_cast<int>(name.size())); size >= 0;
         size = page_next_upload(name.data(), static_cast<int>(name.size())))
        addOne(name.data(), size);
}

}  // namespace vsl
