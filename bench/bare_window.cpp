// The yardstick for the game's start: a bare GLFW window with an OpenGL ES 3 context, made
// with the game's hints, cleared and presented once. Prints the delay from main() to that
// first presented frame in the game's own frame-stats words, so scripts/perf-report can
// put the two side by side (bench/bare_window [runs]).
#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdio>

int main() {
    const auto started = std::chrono::steady_clock::now();
    if (!glfwInit()) return 3;
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    GLFWwindow* window = glfwCreateWindow(720, 1280, "bare", nullptr, nullptr);
    if (!window) return 3;
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);
    glfwPollEvents();
    glClearColor(0.2f, 0.4f, 0.6f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glfwSwapBuffers(window);
    glFinish();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    std::printf("bare-window: first frame %.1f ms after start\n", ms);
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
