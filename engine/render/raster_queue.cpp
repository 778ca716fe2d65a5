#include "engine/render/raster_queue.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

// Helper threads that run numbered jobs with the calling thread until all are done.
class RasterQueue::Workers {
  public:
    explicit Workers(int helpers) {
        for (int i = 0; i < helpers; ++i)
            threads_.emplace_back([this] { Loop(); });
    }
    ~Workers() {
        {
            std::lock_guard lock(m_);
            stop_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_)
            t.join();
    }
    int helpers() const { return int(threads_.size()); }

    void Run(int jobs, const std::function<void(int)>& fn) {
        {
            std::lock_guard lock(m_);
            fn_ = &fn;
            jobs_ = jobs;
            next_ = 0;
            busy_ = int(threads_.size());
            ++generation_;
        }
        wake_.notify_all();
        Work(fn, jobs);
        std::unique_lock lock(m_);
        done_.wait(lock, [this] { return busy_ == 0; });
        fn_ = nullptr;
    }

  private:
    void Work(const std::function<void(int)>& fn, int jobs) {
        for (int i; (i = next_.fetch_add(1)) < jobs;)
            fn(i);
    }
    void Loop() {
        uint64_t seen = 0;
        for (;;) {
            const std::function<void(int)>* fn;
            int jobs;
            {
                std::unique_lock lock(m_);
                wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
                if (stop_) return;
                seen = generation_;
                fn = fn_;
                jobs = jobs_;
            }
            Work(*fn, jobs);
            std::lock_guard lock(m_);
            if (--busy_ == 0) done_.notify_one();
        }
    }

    std::vector<std::thread> threads_;
    std::mutex m_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* fn_ = nullptr;
    int jobs_ = 0, busy_ = 0;
    std::atomic<int> next_{0};
    uint64_t generation_ = 0;
    bool stop_ = false;
};

RasterQueue::RasterQueue() = default;
RasterQueue::~RasterQueue() = default;

void RasterQueue::Begin(Surface& s) {
    target_ = &s;
    s.queue = this;
    cmds_.clear();
    points_.clear();
    keep_.clear();
}

void RasterQueue::AddTriangle(Surface& s, const raster::State& st, const RasterVertex& a,
                              const RasterVertex& b, const RasterVertex& c, const Texture2D* tex) {
    // Buffers are allocated here, never on a worker.
    if (st.op != Surface::StencilOp::None) s.StencilRow(0);
    if (st.depth) s.DepthRow(0);
    Command cmd{Kind::Triangle, st, {a, b, c}, raster::TexRef::Of(tex)};
    // A texture a cache lets go of during the frame stays alive until it is drawn.
    if (tex)
        if (auto held = tex->weak_from_this().lock();
            held && (keep_.empty() || keep_.back() != held))
            keep_.push_back(std::move(held));
    cmds_.push_back(cmd);
}

void RasterQueue::AddPolygon(const PixelRect& clip, std::span<const Vec2> points, uint32_t color) {
    Command cmd{Kind::Polygon};
    cmd.st.clip = clip;
    cmd.color = color;
    cmd.first = points_.size();
    cmd.count = points.size();
    points_.insert(points_.end(), points.begin(), points.end());
    cmds_.push_back(cmd);
}

void RasterQueue::AddFill(PixelRect r, uint32_t color) {
    Command cmd{Kind::Fill};
    cmd.st.clip = r;
    cmd.color = color;
    cmds_.push_back(cmd);
}

void RasterQueue::AddClearDepth() {
    cmds_.push_back(Command{Kind::ClearDepth});
}

void RasterQueue::AddClearStencil(uint8_t v) {
    Command cmd{Kind::ClearStencil};
    cmd.color = v;
    cmds_.push_back(cmd);
}

namespace {
// Textures up to this many texels are read through to prove them opaque (a backdrop's gradient).
constexpr int kScannedTexels = 1 << 16;

bool OpaqueTexels(const raster::TexRef& tex) {
    if (tex.flat) return (tex.flatPixel >> 24) == 255;
    // Every stored texel is some row's: the stored ones answer for all.
    if (!tex.px || tex.stored > size_t(kScannedTexels)) return false;
    for (size_t i = 0; i < tex.stored; ++i)
        if ((tex.px[i] >> 24) != 255) return false;
    return true;
}

// One colour, fully opaque, written over whatever is there.
bool OpaqueColor(const RasterVertex v[3]) {
    if (!(v[0].color == v[1].color && v[0].color == v[2].color)) return false;
    return (PackColor(v[0].color) >> 24) == 255;
}
}  // namespace

// The last fill of the whole surface, or the last quad (two triangles sharing the diagonal 0-2)
// of one opaque colour over opaque texels, unclipped, whose corners reach past every edge,
// before command `before`.
int RasterQueue::FindCover(int before) const {
    const int w = target_->width(), h = target_->height();
    auto whole = [&](const PixelRect& r) {
        return r.x0 == 0 && r.y0 == 0 && r.x1 == w && r.y1 == h;
    };
    for (int i = before - 1; i >= 0; --i) {
        const Command& p = cmds_[size_t(i)];
        if (p.kind == Kind::Fill) {
            if (!whole(p.st.clip.Intersect({0, 0, w, h}))) continue;
            return i > 0 ? i : -1;
        }
        if (i + 1 >= before) continue;
        const Command& q = cmds_[size_t(i) + 1];
        if (p.kind != Kind::Triangle || q.kind != Kind::Triangle) continue;
        if (!p.st.plain() || !q.st.plain()) continue;
        if (!whole(p.st.clip) || !whole(q.st.clip)) continue;
        if (!(q.v[0].pos == p.v[0].pos) || !(q.v[1].pos == p.v[2].pos)) continue;
        if (!OpaqueColor(p.v) || !OpaqueColor(q.v)) continue;
        if (p.tex.present != q.tex.present) continue;
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const Vec2& c : {p.v[0].pos, p.v[1].pos, p.v[2].pos, q.v[2].pos}) {
            x0 = std::min(x0, c.x);
            y0 = std::min(y0, c.y);
            x1 = std::max(x1, c.x);
            y1 = std::max(y1, c.y);
        }
        if (!(x0 <= 0 && y0 <= 0 && x1 >= float(w) && y1 >= float(h))) continue;
        if (p.tex.present && (!OpaqueTexels(p.tex) || !OpaqueTexels(q.tex))) continue;
        return i;
    }
    return -1;
}

// Proving a quad's cover by stepping along its rows costs about a plain fill: worth it only
// over more than fills; otherwise only rows worked out at once are tried.
bool RasterQueue::WorthStepping(int cover) const {
    for (int k = 0; k < cover; ++k)
        if (cmds_[size_t(k)].kind == Kind::Triangle || cmds_[size_t(k)].kind == Kind::Polygon)
            return true;
    return false;
}

// Whether the cover's two triangles draw every pixel of rows y0..y1-1, found with the very
// arithmetic that draws them.
bool RasterQueue::Covers(int cover, int y0, int y1, bool quick) const {
    const int w = target_->width();
    if (cmds_[size_t(cover)].kind == Kind::Fill) return true;  // the whole surface
    raster::RowSpans spans[2];
    for (int k = 0; k < 2; ++k) {
        const Command& c = cmds_[size_t(cover + k)];
        raster::State st = c.st;
        st.clip = st.clip.Intersect({0, y0, w, y1});
        spans[k].y0 = y0;
        spans[k].first.assign(size_t(y1 - y0), INT_MAX);
        spans[k].last.assign(size_t(y1 - y0), -1);
        spans[k].quick = quick;
        raster::Triangle(*target_, st, c.v[0], c.v[1], c.v[2], c.tex, &spans[k]);
        if (spans[k].gaveUp) return false;
    }
    for (size_t r = 0; r < size_t(y1 - y0); ++r) {
        int f0 = spans[0].first[r], l0 = spans[0].last[r];
        int f1 = spans[1].first[r], l1 = spans[1].last[r];
        if (f0 > l0) std::swap(f0, f1), std::swap(l0, l1);  // the drawn run first
        if (f0 > l0) return false;
        if (f1 <= l1) {
            if (f1 < f0) std::swap(f0, f1), std::swap(l0, l1);
            if (f1 > l0 + 1) return false;
            l0 = std::max(l0, l1);
        }
        if (f0 > 0 || l0 < w - 1) return false;
    }
    return true;
}

size_t RasterQueue::PlayBand(int y0, int y1) {
    Surface& s = *target_;
    const PixelRect band{0, y0, s.width(), y1};
    size_t from = 0, skipped = 0;
    for (const Cover& c : covers_)
        if (c.at >= 0 && Covers(c.at, y0, y1, c.quick)) {
            from = size_t(c.at);
            break;
        }
    for (size_t i = 0; i < cmds_.size(); ++i) {
        const Command& c = cmds_[i];
        // Under the cover only what writes the depth or stencil buffer still counts.
        if (i < from && c.kind != Kind::ClearDepth && c.kind != Kind::ClearStencil &&
            !(c.kind == Kind::Triangle && (c.st.depth || c.st.op == Surface::StencilOp::Write))) {
            ++skipped;
            continue;
        }
        switch (c.kind) {
            case Kind::Triangle: {
                raster::State st = c.st;
                st.clip = st.clip.Intersect(band);
                if (!st.clip.empty()) raster::Triangle(s, st, c.v[0], c.v[1], c.v[2], c.tex);
                break;
            }
            case Kind::Polygon:
                raster::Polygon(s, c.st.clip.Intersect(band),
                                std::span<const Vec2>(points_.data() + c.first, c.count), c.color);
                break;
            case Kind::Fill:
                raster::Fill(s, c.st.clip.Intersect(band), c.color);
                break;
            case Kind::ClearDepth:
                raster::ClearDepthRows(s, y0, y1);
                break;
            case Kind::ClearStencil:
                raster::ClearStencilRows(s, y0, y1, uint8_t(c.color));
                break;
        }
    }
    return skipped;
}

void RasterQueue::Play(int threads) {
    if (!target_) return;
    Surface& s = *target_;
    s.queue = nullptr;
    const int h = s.height();
    // The last cover, and the one before it should the last not prove itself in a band.
    int before = int(cmds_.size());
    for (Cover& c : covers_) {
        c.at = before > 0 ? FindCover(before) : -1;
        c.quick = c.at >= 0 && !WorthStepping(c.at);
        before = c.at;
    }
    threads = std::clamp(threads, 1, 16);
    if (threads == 1 || h < 64) {
        skipped_ = PlayBand(0, h);
    } else {
        if (!workers_ || workers_->helpers() != threads - 1)
            workers_ = std::make_unique<Workers>(threads - 1);
        // More bands than threads, so one busy band does not hold the others up.
        const int bands = std::min(h, threads * 4);
        std::vector<size_t> skipped(size_t(bands), 0);
        std::function<void(int)> job = [&](int b) {
            int y0 = h * b / bands, y1 = h * (b + 1) / bands;
            skipped[size_t(b)] = PlayBand(y0, y1);
        };
        workers_->Run(bands, job);
        skipped_ = 0;
        for (size_t n : skipped)
            skipped_ += n;
    }
    target_ = nullptr;
    cmds_.clear();
    points_.clear();
    keep_.clear();
}

}  // namespace engine
