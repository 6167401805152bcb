# Refuses an include that breaks the layering of the folders:
#   platform/        includes only platform/
#   main/services/   includes only main/services/ and platform/
#   main/            includes only main/ and platform/
#   update/          includes only update/ and platform/
# Run on every build: cmake -DSOURCE_DIR=<the tree> -P check-layering.cmake
cmake_minimum_required(VERSION 3.25)

set(violations "")

function(check_folder folder)
  set(allowed ${ARGN})
  list(JOIN allowed "/ and " allowedText)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${line}")
      set(ok FALSE)
      foreach(prefix IN LISTS allowed)
        string(FIND "${header}" "${prefix}/" at)
        if(at EQUAL 0)
          set(ok TRUE)
        endif()
      endforeach()
      if(NOT ok)
        file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
        list(APPEND violations "  ${name} includes \"${header}\" (${folder}/ may include ${allowedText}/ only)")
      endif()
    endforeach()
  endforeach()
  set(violations "${violations}" PARENT_SCOPE)
endfunction()

check_folder(platform platform)
check_folder(main/services main/services platform)
check_folder(main main platform)
check_folder(update update platform)

if(violations)
  list(JOIN violations "\n" text)
  message(FATAL_ERROR "Includes across the layers:\n${text}")
endif()
