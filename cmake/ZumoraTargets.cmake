# Helpers that let each folder grow without anyone editing a shared list of files.

# zumora_layer(NAME BASE DIR FOLDERS folder... [USES target...] [EXCLUDE regex...])
# One library per layer of the code. Its sources are the .cpp files under its FOLDERS (paths
# under BASE, spelled as the #include lines spell them, e.g. "view/components"). The layer
# gets an include root of its own in the build tree that shows only its own folders, and it
# links only the layers it USES; so a file sees its own layer and the layers below it, and an
# #include of a layer above it finds no such file and does not build.
function(zumora_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 L "" "BASE" "FOLDERS;USES;EXCLUDE")
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  set(sources "")
  foreach(folder ${L_FOLDERS})
    set(link ${root}/${folder})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(IS_SYMLINK ${link} OR EXISTS ${link})
      file(REMOVE ${link})
    endif()
    # A folder that has no file yet is linked all the same, so its first file needs no edit here.
    file(CREATE_LINK ${L_BASE}/${folder} ${link} SYMBOLIC)
    set_property(GLOBAL APPEND PROPERTY ZUMORA_LAYER_FOLDERS ${L_BASE}/${folder})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${L_BASE}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(regex ${L_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${regex}")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${root})
  if(L_USES)
    target_link_libraries(${name} ${scope} ${L_USES})
  endif()
  set_property(GLOBAL APPEND PROPERTY ZUMORA_LAYERS ${name})
endfunction()

# zumora_check_layered(DIR): stops the configure when a source under DIR lies in no layer's
# folder, since the build would leave it out without a word.
function(zumora_check_layered dir)
  file(GLOB_RECURSE stray CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  get_property(folders GLOBAL PROPERTY ZUMORA_LAYER_FOLDERS)
  foreach(folder ${folders})
    list(FILTER stray EXCLUDE REGEX "^${folder}/")
  endforeach()
  if(stray)
    list(JOIN stray "\n  " text)
    message(FATAL_ERROR "These files lie in no layer's folder (see src/CMakeLists.txt):\n  ${text}")
  endif()
endfunction()

# zumora_tool(NAME SOURCES...): an executable in bin/ linked with the engine, the game and the
# diagnostics.
function(zumora_tool name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE zumora_game zumora_diagnostics engine)
endfunction()
