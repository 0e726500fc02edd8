/*
 * Brings the output folder up to date with a recipe book. Each selected job is compared by file
 * time with its inputs and is either skipped or made. A picture is drawn to a Canvas on the
 * calling thread and its surface goes to the Writers queue, while a sound is synthesised and saved
 * in place. The queue is drained after both loops, so a failed write is thrown before the contact
 * sheet is saved or the report returned.
 */
#include "tools/artgen/generate.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <deque>
#include <future>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "tools/artgen/recipe_error.h"
#include "tools/artgen/render.h"
#include "tools/artgen/sheet.h"
#include "tools/artgen/synth.h"

namespace artgen {
namespace {

// A missing output sets the error code and so counts as stale. The comparison is strict: an output
// with the same time as its inputs is made again.
bool upToDate(const std::filesystem::path& output, std::filesystem::file_time_type inputs, bool force) {
    if (force) return false;
    std::error_code error;
    auto made = std::filesystem::last_write_time(output, error);
    return !error && made > inputs;
}

// Searching backwards from position 0 can match only at the start, which makes this a prefix test.
// An empty `only` selects every path.
bool selected(const std::string& path, const std::string& only) { return path.rfind(only, 0) == 0; }

// The extension is appended, not replaced, so a path "a.b" becomes "a.b.png".
std::filesystem::path outputFile(const std::filesystem::path& folder, const std::string& path, const char* ext) {
    return folder / std::filesystem::path(path + ext);
}

// PNG compression takes longer than drawing for the big backgrounds, so files
// are written on worker threads while the next picture is drawn.
class Writers {
  public:
    // hardware_concurrency may return 0, which gives 2 jobs here; 16 cores give 8.
    Writers() : limit_(std::max(2u, std::min(8u, std::thread::hardware_concurrency()))) { IMG_Init(IMG_INIT_PNG); }
    // Waits without get(), because a stored write fault thrown from a destructor during unwinding
    // would end the program.
    ~Writers() {
        for (auto& job : jobs_)
            if (job.valid()) job.wait();
    }
    // The worker frees the surface once it is saved. With limit_ jobs queued this blocks on the
    // oldest one, so it can throw the write fault of an earlier picture.
    void add(SDL_Surface* surface, std::string file) {
        if (jobs_.size() >= limit_) finishOldest();
        jobs_.push_back(std::async(std::launch::async, [surface, file = std::move(file)] {
            int result = IMG_SavePNG(surface, file.c_str());
            // SDL keeps its error text per thread, so it is copied here on the worker, before
            // another SDL call can change it.
            std::string error = result != 0 ? IMG_GetError() : "";
            SDL_FreeSurface(surface);
            if (result != 0) throw std::runtime_error("cannot write " + file + ": " + error);
        }));
    }
    void finish() {
        while (!jobs_.empty()) finishOldest();
    }

  private:
    void finishOldest() {
        std::future<void> job = std::move(jobs_.front());
        jobs_.pop_front();
        job.get();  // rethrows a write fault
    }
    unsigned limit_;
    std::deque<std::future<void>> jobs_;
};

}  // namespace

GenerateReport generate(const RecipeBook& book, Font& font, const GenerateOptions& options) {
    GenerateReport report;
    // One newest time serves all jobs, so a change to one recipe file makes every selected output
    // stale.
    auto inputs = std::max(book.newestFile(), options.toolTime);
    // Recipes given as text (not from files) have no time: always draw them.
    bool force = options.force || book.newestFile() == std::filesystem::file_time_type::min();
    RenderContext context{book.palette(), font};
    std::vector<std::pair<std::string, Canvas>> drawn;
    Writers writers;

    for (const PictureJob& job : book.pictures()) {
        if (!selected(job.path, options.only)) continue;
        std::filesystem::path file = outputFile(options.out, job.path, ".png");
        if (upToDate(file, inputs, force)) {
            ++report.skipped;
            if (!options.sheet.empty()) drawn.emplace_back(job.path, loadPng(file.string()));
            continue;
        }
        Canvas canvas(1, 1);
        try {
            canvas = renderPicture(job.picture, context);
        } catch (const ValueError& fault) {
            // The ValueError text does not say which job failed, so the recipe file and path are
            // added here.
            throw RecipeError(job.file, job.path, fault.what());
        }
        std::filesystem::create_directories(file.parent_path());
        writers.add(canvas.toSurface(), file.string());
        ++report.pictures;
        // The canvas may be moved away only now, after toSurface has used it.
        if (!options.sheet.empty()) drawn.emplace_back(job.path, std::move(canvas));
    }

    for (const SoundJob& job : book.sounds()) {
        if (!selected(job.path, options.only)) continue;
        std::filesystem::path file = outputFile(options.out, job.path, ".wav");
        if (upToDate(file, inputs, force)) {
            ++report.skipped;
            continue;
        }
        Audio audio;
        try {
            audio = synthesise(job.sound);
        } catch (const ValueError& fault) {
            throw RecipeError(job.file, job.path, fault.what());
        }
        saveWav(audio, file.string());
        ++report.sounds;
    }

    writers.finish();
    if (!options.sheet.empty()) savePng(makeSheet(drawn, font), options.sheet);
    return report;
}

}  // namespace artgen
