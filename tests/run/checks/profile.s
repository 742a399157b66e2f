# A function compiled for profiling calls _mcount from its prologue with the
# address of its counter in %edx.
	.text
	.globl	_main
_main:
	pushl	%ebp
	movl	%esp, %ebp
	movl	$counter, %edx
	call	_mcount
	call	___main
	pushl	$message
	call	_puts
	addl	$4, %esp
	xorl	%eax, %eax
	leave
	ret

	.data
	.p2align 2
counter:
	.long	0

	.section .rdata,"dr"
message:
	.asciz	"profiled"
