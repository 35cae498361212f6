# The Debian packages the game's code links against, found once for the
# game's build and for the fuzz targets' (fuzz/): GLIMRATH_LIBRARIES lists
# their targets.
find_package(box2d REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(SQLite3 REQUIRED)
find_package(spdlog REQUIRED)
find_package(CLI11 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(POLYCLIPPING REQUIRED IMPORTED_TARGET polyclipping)
pkg_check_modules(LIBNOTIFY REQUIRED IMPORTED_TARGET libnotify)
find_package(Iconv REQUIRED)
find_package(Threads REQUIRED)
find_package(X11 REQUIRED)

# SDL_mixer and libnotify are opened when a run first wants sound or a
# desktop notification (platform/util/SharedLibrary.h): the game compiles
# against their headers and links neither, so a headless run never loads them
# and the libraries they bring.
add_library(glimrath_opened_later INTERFACE)
target_include_directories(glimrath_opened_later SYSTEM INTERFACE
  $<TARGET_PROPERTY:SDL2_mixer::SDL2_mixer,INTERFACE_INCLUDE_DIRECTORIES>
  $<TARGET_PROPERTY:PkgConfig::LIBNOTIFY,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(glimrath_opened_later INTERFACE ${CMAKE_DL_LIBS})

set(GLIMRATH_LIBRARIES
  box2d::box2d SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf glimrath_opened_later
  glm::glm nlohmann_json::nlohmann_json OpenSSL::Crypto SQLite::SQLite3 spdlog::spdlog
  CLI11::CLI11 PkgConfig::POLYCLIPPING Iconv::Iconv Threads::Threads X11::X11)
