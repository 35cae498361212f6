/*
 * Turns an image's settings into vertices and indices for the rectangle it fills. BuildImageMesh
 * picks the shape by image type: one quad for Simple, up to nine for Sliced, and for Filled either
 * a cropped quad or a fan of triangles around the centre. The helpers append to the same mesh, so
 * each takes the current vertex count as the base of its indices. Positions are y-down, and the
 * texture coordinates follow the same directions.
 */
#include "platform/ui/ImageMesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/ui/Image.h"

namespace engine {

namespace {

constexpr float FULL_TURN = 360.0f;

// Maps a point of `rect` to the texture coordinate at the same fraction.
glm::vec2 UvAt(const UiRect& rect, glm::vec2 p) {
    // The lower bound on the size avoids division by zero for an empty rectangle.
    return (p - rect.position) / glm::max(rect.size, glm::vec2(1e-6f));
}

// Splits the rectangle into a 3×3 grid, with cuts in position (xs, ys) and in the texture (us, vs)
// that pair up by index.
void AddSliced(UiMesh& mesh, const Image& image, const UiRect& rect, const glm::vec4& color) {
    const glm::vec2 picture = image.sprite ? image.sprite->size() : glm::vec2(1.0f);
    glm::vec2 lead(image.border.x, image.border.y);   // left, top
    glm::vec2 trail(image.border.z, image.border.w);  // right, bottom
    // A rectangle smaller than its corners shrinks them evenly instead of folding over.
    const glm::vec2 room = rect.size / glm::max(lead + trail, glm::vec2(1e-6f));
    // Each axis shrinks on its own and never grows: borders of 30 and 30 in a width of 40 scale by
    // 40/60 and become 20 and 20, leaving no middle column.
    const glm::vec2 shrink = glm::min(glm::vec2(1.0f), room);
    lead *= shrink;
    trail *= shrink;
    const std::array<float, 4> xs{rect.min().x, rect.min().x + lead.x, rect.max().x - trail.x,
                                  rect.max().x};
    const std::array<float, 4> ys{rect.min().y, rect.min().y + lead.y, rect.max().y - trail.y,
                                  rect.max().y};
    // Texture cuts use the full borders, not the shrunk ones, so a squeezed corner still shows its
    // whole part of the picture. Borders of 30 on a picture 100 wide cut at 0, 0.3, 0.7 and 1.
    const std::array<float, 4> us{0.0f, image.border.x / picture.x,
                                  1.0f - image.border.z / picture.x, 1.0f};
    const std::array<float, 4> vs{0.0f, image.border.y / picture.y,
                                  1.0f - image.border.w / picture.y, 1.0f};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const UiRect area{{xs[column], ys[row]},
                              {xs[column + 1] - xs[column], ys[row + 1] - ys[row]}};
            // A zero border makes its row or column empty; with no borders at all just the middle
            // quad remains.
            if (area.size.x <= 0.0f || area.size.y <= 0.0f) continue;
            const UiRect uv{{us[column], vs[row]},
                            {us[column + 1] - us[column], vs[row + 1] - vs[row]}};
            mesh.AddQuad(area, uv, color);
        }
    }
}

// Cuts the rectangle down along one axis and keeps the side the fill starts from in place. An
// origin that does not belong to the axis falls back to Left for Horizontal and Bottom for
// Vertical.
UiRect LinearFill(const Image& image, const UiRect& rect, float amount) {
    UiRect part = rect;
    if (image.fillMethod == FillMethod::Horizontal) {
        part.size.x = rect.size.x * amount;
        if (image.fillOrigin == FillOrigin::Right) part.position.x = rect.max().x - part.size.x;
    } else {
        part.size.y = rect.size.y * amount;
        // With y down, filling from the bottom means moving the top edge: at 0.25 of a height of
        // 200 the part is 50 high and starts 150 below the top.
        if (image.fillOrigin != FillOrigin::Top) part.position.y = rect.max().y - part.size.y;
    }
    return part;
}

// Direction at `degrees` from the origin's direction; y is down, so a
// positive angle turns clockwise on screen.
glm::vec2 Direction(FillOrigin origin, float degrees) {
    float start = 90.0f;  // Bottom: straight down in y-down axes
    if (origin == FillOrigin::Right) start = 0.0f;
    if (origin == FillOrigin::Top) start = 270.0f;
    if (origin == FillOrigin::Left) start = 180.0f;
    const float radians = glm::radians(start + degrees);
    return {std::cos(radians), std::sin(radians)};
}

// Where a ray from the centre in `direction` leaves the rectangle.
glm::vec2 EdgePoint(const UiRect& rect, glm::vec2 direction) {
    const glm::vec2 half = rect.size * 0.5f;
    // An axis the ray hardly moves along gets infinity, so the other decides. The direction has
    // unit length, so both cannot be near zero at once.
    const float tx = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : INFINITY;
    const float ty = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : INFINITY;
    return rect.center() + direction * std::min(tx, ty);
}

// Builds a fan from the centre, with edge points at the start angle, at each corner passed and at
// the end angle. Angles are measured from the origin's direction in the direction of the fill,
// from 0 up to the sweep.
void AddRadial(UiMesh& mesh, const Image& image, const UiRect& rect, float amount,
               const glm::vec4& color) {
    const float sweep = FULL_TURN * amount;
    const float sign = image.fillClockwise ? 1.0f : -1.0f;
    // The fan needs a vertex at every corner it passes, since the edge is
    // straight between corners and bends only there.
    std::vector<float> angles{0.0f};
    const glm::vec2 centre = rect.center();
    const glm::vec2 corners[] = {
        rect.min(), {rect.max().x, rect.min().y}, rect.max(), {rect.min().x, rect.max().y}};
    const glm::vec2 start = Direction(image.fillOrigin, 0.0f);
    for (glm::vec2 corner : corners) {
        const glm::vec2 d = corner - centre;
        // With y down a positive cross product means the corner lies clockwise from the start; the
        // sign flips that for a counter-clockwise fill. In a square filled clockwise from Top, the
        // top right corner comes out at 45 and the top left at -45, which wraps to 315.
        const float cross = start.x * d.y - start.y * d.x;
        float angle = glm::degrees(std::atan2(sign * cross, glm::dot(start, d)));
        if (angle < 0.0f) angle += FULL_TURN;
        // The strict bounds keep a corner from repeating the start or end angle. A quarter of that
        // square sweeps 90, so the angles are 0, 45 and 90.
        if (angle > 0.0f && angle < sweep) angles.push_back(angle);
    }
    angles.push_back(sweep);
    // The corners were tested in a fixed order, but each triangle joins neighbouring angles, so
    // they must be sorted first.
    std::sort(angles.begin(), angles.end());

    const int first = static_cast<int>(mesh.vertices.size());
    const glm::vec2 uvCentre = UvAt(rect, centre);
    mesh.vertices.push_back({centre, color, uvCentre});
    for (float angle : angles) {
        // Applying the sign again turns the fill-relative angle back into a clockwise one, as
        // Direction expects.
        const glm::vec2 p = EdgePoint(rect, Direction(image.fillOrigin, sign * angle));
        mesh.vertices.push_back({p, color, UvAt(rect, p)});
    }
    // Edge point i sits at first + 1 + i, after the centre, so n angles make n - 1 triangles: two
    // for the quarter above.
    for (int i = 1; i < static_cast<int>(angles.size()); ++i) {
        mesh.indices.insert(mesh.indices.end(), {first, first + i, first + i + 1});
    }
}

}  // namespace

void UiMesh::AddQuad(const UiRect& area, const UiRect& uv, const glm::vec4& color) {
    const int first = static_cast<int>(vertices.size());
    vertices.push_back({area.min(), color, uv.min()});
    vertices.push_back({{area.max().x, area.min().y}, color, {uv.max().x, uv.min().y}});
    vertices.push_back({area.max(), color, uv.max()});
    vertices.push_back({{area.min().x, area.max().y}, color, {uv.min().x, uv.max().y}});
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

UiRect UiMesh::Bounds() const {
    // An empty mesh has no front vertex to start from, so it gets a default rectangle.
    if (vertices.empty()) return {};
    glm::vec2 lo = vertices.front().position;
    glm::vec2 hi = lo;
    for (const Vertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    return {lo, hi - lo};
}

UiMesh BuildImageMesh(const Image& image, const UiRect& rect, const glm::vec4& color) {
    UiMesh mesh;
    const UiRect whole{glm::vec2(0.0f), glm::vec2(1.0f)};
    switch (image.type) {
        case ImageType::Simple:
            mesh.AddQuad(rect, whole, color);
            break;
        case ImageType::Sliced:
            AddSliced(mesh, image, rect, color);
            break;
        case ImageType::Filled: {
            const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
            if (amount <= 0.0f) break;
            if (image.fillMethod == FillMethod::Radial360) {
                AddRadial(mesh, image, rect, amount, color);
            } else {
                const UiRect part = LinearFill(image, rect, amount);
                // The texture is cropped along with the quad, not squeezed into it: a bar filled
                // to 0.25 from the right shows the picture from 0.75 to 1.
                mesh.AddQuad(
                    part,
                    {UvAt(rect, part.min()), part.size / glm::max(rect.size, glm::vec2(1e-6f))},
                    color);
            }
            break;
        }
    }
    return mesh;
}

}  // namespace engine
